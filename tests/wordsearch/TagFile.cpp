/*
 * Keeps a temporary file on disk for a test's lifetime, with at most one handle held open for the
 * code under test.
 */
#include "TagFile.h"

#include <wx/ffile.h>
#include <wx/filename.h>

namespace vellomy::test
{

TagFile::TagFile(const std::string& bytes) : m_path(wxFileName::CreateTempFileName("vellomy"))
{
    wxFFile out(m_path, "wb");
    out.Write(bytes.data(), bytes.size());
}

TagFile::~TagFile()
{
    // Closed first, because Windows refuses to remove an open file.
    m_file.reset();
    wxRemoveFile(m_path);
}

wxFile& TagFile::OpenForReading()
{
    m_file = std::make_unique<wxFile>(m_path, wxFile::read);
    return *m_file;
}

wxFile& TagFile::OpenForWriting()
{
    m_file = std::make_unique<wxFile>(m_path, wxFile::write);
    return *m_file;
}

std::string TagFile::Contents()
{
    // Closing first makes sure that everything written is read back.
    m_file.reset();
    wxFFile in(m_path, "rb");
    std::string bytes;
    wxFileOffset length = in.Length();
    bytes.resize(static_cast<size_t>(length));
    // Cut to the count actually read.
    bytes.resize(in.Read(bytes.data(), bytes.size()));
    return bytes;
}

} // namespace vellomy::test
