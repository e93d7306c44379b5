#include "TempFile.h"

#include "support/FileBytes.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace vellomy::test
{

TempFile::TempFile(const std::string& bytes) : m_path(wxFileName::CreateTempFileName("vellomy"))
{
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
