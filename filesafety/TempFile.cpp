#include "filesafety/TempFile.h"

#include "filesafety/FileWrites.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace vellomy
{

TempFile::TempFile()
{
    const wxString folder = wxFileName::GetTempDir();
    RemoveStale(folder);
    wxLogNull quiet;
    m_path = wxFileName::CreateTempFileName(folder + "/" + NamePrefix);
}

void TempFile::RemoveStale(const wxString& folder, std::chrono::seconds age)
{
    RemoveStaleFiles(
        folder.fn_str(), [](const char* name) { return IsMadeFromPattern(name, NamePrefix); }, age);
}

TempFile::~TempFile()
{
    if (!m_path.empty() && wxFileExists(m_path))
    {
        wxLogNull quiet;
        wxRemoveFile(m_path);
    }
}

bool TempFile::Read(std::string& bytes, long long maxBytes) const
{
    wxLogNull quiet;
    wxFile file;
    if (m_path.empty() || !file.Open(m_path, wxFile::read))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0 || length > maxBytes)
        return false;
    bytes.assign(static_cast<size_t>(length), '\0');
    return length == 0 || file.Read(&bytes[0], bytes.size()) == static_cast<ssize_t>(length);
}

} // namespace vellomy
