#pragma once
// Names a user may choose that stand for no regular file to read: a named pipe (opening one waits
// for a writer), a socket, devices (one empty, one without end), a folder, a broken link, and a
// file the user may not read. Each comes with the reason the program must give for it.
#include "support/ChildRun.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace vellomy::test
{

/// The unusual names, made in a folder of their own that goes with them.
class UnusualPaths
{
public:
    struct Case
    {
        std::string what;
        wxString path;
        /// What the program says after "could not be opened: ".
        wxString reason;
        /// Who must choose it: root may read any file, so the unreadable one is tried as nobody.
        RunAs user = RunAs::ThisUser;
    };

    /// Every name the folder holds ends in `extension` (".puz"), as the user's choice would.
    explicit UnusualPaths(const wxString& extension)
    {
        // nobody must reach the folder to find the file it may not read
        m_temporary = wxFileName::GetTempDir();
        struct stat info = {};
        if (::stat(m_temporary.fn_str(), &info) == 0)
        {
            m_temporaryMode = info.st_mode & 07777;
            ::chmod(m_temporary.fn_str(), m_temporaryMode | 0111);
        }
        m_folder = wxFileName::CreateTempFileName("vellomy-unusual");
        wxRemoveFile(m_folder);
        wxFileName::Mkdir(m_folder, 0755);

        const wxString notRegular = "it is not a regular file";
        const wxString pipe = Name("pipe", extension);
        ::mkfifo(pipe.fn_str(), 0666);
        Add("a named pipe", pipe, notRegular);
        const wxString link = Name("link to a pipe", extension);
        ::symlink(pipe.fn_str(), link.fn_str());
        Add("a link to a named pipe", link, notRegular);
        Add("a socket", MakeSocket(Name("socket", extension)), notRegular);
        Add("an empty device", "/dev/null", notRegular);
        Add("a device without end", "/dev/zero", notRegular);
        const wxString folder = Name("folder", extension);
        wxFileName::Mkdir(folder);
        Add("a folder", folder, "Is a directory");
        const wxString broken = Name("broken link", extension);
        ::symlink(Name("gone", extension).fn_str(), broken.fn_str());
        Add("a broken link", broken, "No such file or directory");
        const wxString locked = Name("locked", extension);
        wxFFile(locked, "w").Write("<kvd>");
        ::chmod(locked.fn_str(), 0);
        Add("a file its user may not read", locked, "Permission denied",
            ::geteuid() == 0 ? RunAs::Nobody : RunAs::ThisUser);
    }
    ~UnusualPaths()
    {
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
        if (m_temporaryMode != 0)
            ::chmod(m_temporary.fn_str(), m_temporaryMode);
    }
    UnusualPaths(const UnusualPaths&) = delete;
    UnusualPaths& operator=(const UnusualPaths&) = delete;

    const std::vector<Case>& All() const { return m_cases; }
    /// The case `what` names.
    const Case& Get(const std::string& what) const
    {
        for (const Case& c : m_cases)
            if (c.what == what)
                return c;
        return m_cases.front();
    }

private:
    wxString Name(const wxString& stem, const wxString& extension) const
    {
        return m_folder + "/" + stem + extension;
    }
    void Add(const std::string& what, const wxString& path, const wxString& reason,
             RunAs user = RunAs::ThisUser)
    {
        m_cases.push_back(Case{what, path, reason, user});
    }
    /// A socket's name stays in the folder when the socket itself is closed.
    static wxString MakeSocket(const wxString& path)
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const wxScopedCharBuffer name = path.fn_str();
        std::strncpy(address.sun_path, name.data(), sizeof address.sun_path - 1);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket >= 0)
        {
            ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            ::close(socket);
        }
        return path;
    }

    wxString m_temporary;
    mode_t m_temporaryMode = 0;
    wxString m_folder;
    std::vector<Case> m_cases;
};

} // namespace vellomy::test
