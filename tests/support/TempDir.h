#pragma once
// A temporary folder for the tests that write real files.
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <string>

namespace vellomy::test
{

/// A new empty folder, removed with everything in it when the object goes.
class TempDir
{
public:
    TempDir() : m_path(wxFileName::CreateTempFileName("vellomy"))
    {
        wxRemoveFile(m_path);
        wxFileName::Mkdir(m_path);
    }
    ~TempDir() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const wxString& Path() const { return m_path; }

    /// Writes `bytes` as the file `name` in the folder; answers the file's path.
    wxString Put(const wxString& name, const std::string& bytes) const
    {
        const wxString path = m_path + "/" + name;
        wxFFile file(path, "wb");
        file.Write(bytes.data(), bytes.size());
        return path;
    }

    /// How many files the folder holds, subfolders included.
    size_t FileCount() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(m_path, &files);
        return files.size();
    }

private:
    wxString m_path;
};

} // namespace vellomy::test
