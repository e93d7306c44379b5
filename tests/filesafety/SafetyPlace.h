#pragma once
// A folder for a document and a data folder for its kept copies, as a user of the tests of the
// file-safety library has them, and the child processes that save, open and put back there.
#include "filesafety/DiskSteps.h"
#include "filesafety/FileReplacement.h"
#include "filesafety/KeptCopy.h"
#include "filesafety/KeptCopyLook.h"
#include "filesafety/KeptCopyRecord.h"
#include "filesafety/KeptListing.h"
#include "support/ChildRun.h"
#include "support/FileBytes.h"
#include "support/FolderNames.h"
#include "support/PassableTemporaryFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vellomy::test
{

/// Contents of `bytes` bytes or a few more, lines that name `what` and their number, so that
/// two contents differ all along and a mix of them shows.
inline std::string Lines(const std::string& what, size_t bytes)
{
    std::string contents;
    for (int line = 0; contents.size() < bytes; ++line)
        contents += what + " line " + std::to_string(line) + "\n";
    return contents;
}

/// Whether the open file `fd` reads as one of these tests' worksheets: whole lines, each a word,
/// " line " and a number (Lines), as another program's worksheet is too; a torn or cut one is not.
inline bool ReadsAsLines(int fd)
{
    const std::string bytes = OpenFileBytes(fd);
    if (bytes.empty() || bytes.back() != '\n')
        return false;
    for (size_t start = 0; start < bytes.size();)
    {
        const size_t end = bytes.find('\n', start);
        const std::string line = bytes.substr(start, end - start);
        const size_t words = line.find(" line ");
        if (words == std::string::npos || words == 0 ||
            line.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != words ||
            line.size() == words + 6 ||
            line.find_first_not_of("0123456789", words + 6) != std::string::npos)
            return false;
        start = end + 1;
    }
    return true;
}

/// The look of an open at the file at `path`, which reads as these tests' worksheets do.
inline std::optional<KeptCopy> LookAt(const std::string& path)
{
    return KeptCopyLook::AtOpen(FilePath(path), &ReadsAsLines).offered;
}

/// A document folder (`docs`) with the file `sheet.puz`, and the data folder of the user the
/// work runs as, under a folder of their own that goes with the object.
class SafetyPlace
{
public:
    explicit SafetyPlace(RunAs user) : m_user(user)
    {
        m_docs = (m_root.Path() + "/docs").ToStdString();
        m_data = (m_root.Path() + "/data").ToStdString();
        m_outside = (m_root.Path() + "/outside").ToStdString();
        ::mkdir(m_docs.c_str(), 0755);
        ::mkdir(m_data.c_str(), 0700);
        ::mkdir(m_outside.c_str(), 0755);
        ::chmod(m_root.Path().fn_str(), 0755);
        if (user == RunAs::Nobody)
        {
            const passwd* nobody = ::getpwnam("nobody");
            m_uid = nobody ? nobody->pw_uid : 0;
            m_gid = nobody ? nobody->pw_gid : 0;
            ::chown(m_data.c_str(), m_uid, m_gid);
        }
    }

    RunAs User() const { return m_user; }
    uid_t Uid() const { return m_uid; }
    gid_t Gid() const { return m_gid; }
    const std::string& Docs() const { return m_docs; }
    const std::string& Data() const { return m_data; }
    std::string File() const { return m_docs + "/sheet.puz"; }
    std::string SecondName() const { return m_docs + "/second name.puz"; }
    std::string Bytes() const { return FileBytes(File()); }

    /// Writes `bytes` as the file, owned by the user the work runs as.
    void Put(const std::string& bytes, mode_t mode = 0644) const
    {
        PutAs(bytes, mode, m_uid, m_gid);
    }
    void PutAs(const std::string& bytes, mode_t mode, uid_t uid, gid_t gid) const
    {
        wxFFile(File(), "wb").Write(bytes.data(), bytes.size());
        ::chmod(File().c_str(), mode);
        ::chown(File().c_str(), uid, gid);
    }

    /// Runs `work` in a child process as the user, with this data folder, and answers what it
    /// answered ("" when it was killed, Hung when it had not ended after `limit`).
    std::string Run(const std::function<std::string()>& work,
                    std::chrono::milliseconds limit = std::chrono::minutes(1)) const
    {
        const std::string data = m_data;
        return RunInChild(
            [&]
            {
                ::setenv("XDG_DATA_HOME", data.c_str(), 1);
                return work();
            },
            limit, m_user);
    }

    /// Makes this the data folder of the process that calls it: for a child that saves.
    std::function<bool()> UseData() const
    {
        const std::string data = m_data;
        return [data] { return ::setenv("XDG_DATA_HOME", data.c_str(), 1) == 0; };
    }

    /// Saves `bytes` over the file with the disk steps `steps`: "saved", or "failed: " and why.
    std::string Save(const std::string& bytes, const DiskSteps& steps = DiskSteps()) const
    {
        FileReplacement out(FilePath(File()), ExpectedFile::Shown(FilePath(File())), {}, steps);
        // In pieces, as a document is written.
        constexpr size_t Piece = 200 * 1024;
        for (size_t at = 0; at < bytes.size(); at += Piece)
            out.Write(bytes.data() + at, std::min(Piece, bytes.size() - at));
        return out.Commit() ? std::string("saved") : "failed: " + out.Why().ToStdString(wxConvUTF8);
    }

    /// What the next open offers, as a child process sees it: "none", or the copy's path.
    std::string Look(std::chrono::milliseconds limit = std::chrono::minutes(1)) const
    {
        return Run(
            [&]
            {
                const std::optional<KeptCopy> copy = LookAt(File());
                return copy ? copy->Path().ToStdString(wxConvUTF8) : std::string("none");
            },
            limit);
    }

    /// Answers the next open's offer with Put Back (`putBack`) or Keep Aside, with the disk
    /// steps `steps`: "none" when nothing is offered, "done", or "failed: " and why.
    std::string Answer(bool putBack, const DiskSteps& steps = DiskSteps()) const
    {
        return AnswerAt(File(), putBack, steps);
    }
    /// The same for an open of the file through `path` (another of its names, say).
    std::string AnswerAt(const std::string& path, bool putBack,
                         const DiskSteps& steps = DiskSteps()) const
    {
        return Run(
            [&]
            {
                std::optional<KeptCopy> copy = LookAt(path);
                if (!copy)
                    return std::string("none");
                wxString why;
                const bool done =
                    putBack ? copy->PutBack(why, {}, steps) : copy->SetAside(why, steps);
                return done ? std::string("done") : "failed: " + why.ToStdString(wxConvUTF8);
            });
    }

    /// The names in a folder.
    static std::vector<std::string> Names(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const wxString& name : test::NamesIn(folder))
            names.push_back(name.ToStdString());
        return names;
    }

    /// The kept folder.
    std::string KeptFolder() const { return m_data + "/vellomy/kept"; }
    /// The kept folder's entries but the keys beside its records, which only spare a look work.
    std::vector<std::string> Kept() const { return KeptNames(false); }
    /// The keys beside the records.
    std::vector<std::string> Keys() const { return KeptNames(true); }
    /// A folder beside the document's and the data folder, for what must stay as it is.
    std::string Outside() const { return m_outside; }

    /// The records (of either kind, `suffix`) in the kept folder whose copy is not there.
    std::vector<std::string> RecordsWithoutCopy(const char* suffix = KeptEntry::RecordSuffix) const
    {
        std::vector<std::string> lost;
        const std::string kept = m_data + "/vellomy/kept/";
        for (const std::string& name : Kept())
        {
            if (name.size() <= std::strlen(suffix) ||
                name.compare(name.size() - std::strlen(suffix), std::string::npos, suffix) != 0)
                continue;
            const std::optional<KeptCopyRecord> record =
                KeptCopyRecord::Decode(FileBytes(kept + name));
            const std::string folder = name.substr(0, name.size() - std::strlen(suffix));
            if (!record || !wxFileExists(kept + folder + "/" + record->path.Name()))
                lost.push_back(name);
        }
        return lost;
    }

    /// The bytes of the copies set aside.
    std::vector<std::string> AsideCopies() const
    {
        std::vector<std::string> copies;
        const std::string kept = m_data + "/vellomy/kept/";
        for (const std::string& name : Kept())
            if (name.size() > 6 && name.substr(6) == KeptEntry::AsideSuffix)
                copies.push_back(
                    FileBytes(kept + name.substr(0, 6) + "/" +
                              KeptCopyRecord::Decode(FileBytes(kept + name))->path.Name()));
        return copies;
    }

private:
    /// The kept folder's keys (`keys`), or its other entries.
    std::vector<std::string> KeptNames(bool keys) const
    {
        std::vector<std::string> names;
        for (const std::string& name : Names(KeptFolder()))
            if (IsKey(name) == keys)
                names.push_back(name);
        return names;
    }
    static bool IsKey(const std::string& name)
    {
        const std::string suffix = KeptListing::KeySuffix;
        return name.size() > suffix.size() &&
               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    }

    RunAs m_user;
    uid_t m_uid = ::getuid();
    gid_t m_gid = ::getgid();
    TempDir m_root;
    std::string m_docs;
    std::string m_data;
    std::string m_outside;
};

/// Holds a write lease on each of `paths` from a process of its own, as a file server or another
/// program of the user's holds one, never letting go while it lives.
class HeldLeases
{
public:
    explicit HeldLeases(const std::vector<std::string>& paths)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0)
        {
            ::signal(SIGIO, SIG_IGN); // told to let go: it does not
            bool held = true;
            std::vector<int> open;
            for (const std::string& path : paths)
            {
                const int fd = ::open(path.c_str(), O_RDONLY);
                held = held && fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
                open.push_back(fd);
            }
            const ssize_t told = ::write(ready[1], held ? "y" : "n", 1);
            (void)told;
            for (;;)
                ::pause();
        }
        char held = 'n';
        m_held = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~HeldLeases()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    HeldLeases(const HeldLeases&) = delete;
    HeldLeases& operator=(const HeldLeases&) = delete;

    bool Held() const { return m_held; }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    bool m_held = false;
};

} // namespace vellomy::test
