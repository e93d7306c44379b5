/*
 * Creates a uniquely named file holding the given bytes, reads it back through its path and
 * deletes it when the object goes.
 */
#include "TempFile.h"

#include "support/FileBytes.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace vellomy::test
{

TempFile::TempFile(const std::string& bytes, const wxString& extension)
    : m_path(wxFileName::CreateTempFileName("vellomy"))
{
    if (!extension.empty())
    {
        // The unique name was already created on disk, so it goes before the path changes.
        wxRemoveFile(m_path);
        m_path << "." << extension;
    }
    wxFFile out(m_path, "wb");
    out.Write(bytes.data(), bytes.size());
}

TempFile::~TempFile()
{
    wxRemoveFile(m_path);
}

std::string TempFile::Contents() const
{
    return FileBytes(m_path);
}

} // namespace vellomy::test
