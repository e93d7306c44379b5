// Opening a chosen file to read it: a file under a lease opens as a plain open does, and a reader
// waits while another process's save writes the file itself, then reads the whole new file.
#include "filesafety/FileToRead.h"
#include "SafetyPlace.h"
#include "support/Desktop.h"
#include "support/SaveInAnotherProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>

namespace vellomy
{
namespace
{

using test::RunAs;
using test::SafetyPlace;

/// A process of its own that works and tells, line by line, through a pipe; killed and waited
/// for when the object goes.
class TellingChild
{
public:
    /// Runs `work` in the child; it tells through the descriptor it is given.
    explicit TellingChild(const std::function<void(int tell)>& work)
    {
        if (::pipe(m_pipe) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0)
        {
            ::close(m_pipe[0]);
            work(m_pipe[1]);
            ::_exit(0);
        }
        ::close(m_pipe[1]);
    }
    ~TellingChild()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_pipe[0]);
    }
    TellingChild(const TellingChild&) = delete;
    TellingChild& operator=(const TellingChild&) = delete;

    static void Tell(int tell, const std::string& line)
    {
        const std::string whole = line + "\n";
        const ssize_t ignored = ::write(tell, whole.data(), whole.size());
        (void)ignored;
    }

    /// The next line it tells, waiting up to 30 seconds: "" when none came.
    std::string Next()
    {
        std::string line;
        char c = 0;
        pollfd told{m_pipe[0], POLLIN, 0};
        while (::poll(&told, 1, 30000) == 1 && ::read(m_pipe[0], &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

private:
    int m_pipe[2] = {-1, -1};
    pid_t m_pid = -1;
};

/// Every byte of an open file.
std::string ReadAll(wxFile& file)
{
    std::string bytes;
    char piece[65536];
    for (ssize_t got; (got = file.Read(piece, sizeof piece)) > 0;)
        bytes.append(piece, static_cast<size_t>(got));
    return bytes;
}

// A file under a lease, as Samba and the NFS server hold them, failed with "Resource temporarily
// unavailable", where a plain open breaks the lease and succeeds.
TEST(FileToReadTest, AFileUnderALeaseOpensAsAPlainOpenDoes)
{
    const test::TempDir dir;
    const wxString path = dir.Put("sheet.puz", "<kvd>");
    TellingChild holder(
        [&](int tell)
        {
            // Gives the lease up when the system says that another process opens the file.
            static int held = -1;
            std::signal(SIGIO, [](int) { ::fcntl(held, F_SETLEASE, F_UNLCK); });
            held = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
            if (held < 0 || ::fcntl(held, F_SETLEASE, F_WRLCK) != 0)
            {
                TellingChild::Tell(tell, std::string("no lease: ") + std::strerror(errno));
                return;
            }
            TellingChild::Tell(tell, "leased");
            while (::fcntl(held, F_GETLEASE) == F_WRLCK)
                ::usleep(1000);
            TellingChild::Tell(tell, "given up");
            ::pause();
        });
    ASSERT_EQ(holder.Next(), "leased") << "this system keeps no leases";
    wxFile file;
    wxString why;
    ASSERT_TRUE(FileToRead::Open(FilePath(path.ToStdString()), file, &why)) << why;
    EXPECT_EQ(ReadAll(file), "<kvd>");
    EXPECT_EQ(holder.Next(), "given up");
}

// A window that opened a file while another process wrote it in place read it half written.
TEST(FileToReadTest, AReaderWaitsForASaveThatWritesTheFileItselfAndReadsItWhole)
{
    const SafetyPlace place(RunAs::ThisUser);
    const std::string old = test::Lines("old", 600 * 1024);
    const std::string saved = test::Lines("new", 640 * 1024);
    place.Put(old);
    ASSERT_EQ(::link(place.File().c_str(), place.SecondName().c_str()), 0);
    test::SaveInAnotherProcess save(place.File(), ExpectedFile(), saved, place.UseData(),
                                    test::SaveInAnotherProcess::Hold{DiskStep::WriteOver, 2});
    ASSERT_EQ(save.Next(), "opened");
    ASSERT_EQ(save.Next(), "half");
    save.Go();
    ASSERT_EQ(save.Next(), "held");
    ASSERT_NE(place.Bytes(), old) << "the file is not half written";

    TellingChild reader(
        [&](int tell)
        {
            bool told = false;
            wxFile file;
            wxString why;
            const bool opened = FileToRead::Open(FilePath(place.File()), file, &why,
                                                 [&]
                                                 {
                                                     if (!told)
                                                         TellingChild::Tell(tell, "waiting");
                                                     told = true;
                                                 });
            if (!opened)
                return TellingChild::Tell(tell, "failed: " + why.ToStdString(wxConvUTF8));
            TellingChild::Tell(tell,
                               ReadAll(file) == saved ? "read the new file" : "read another file");
        });
    EXPECT_EQ(reader.Next(), "waiting");
    save.Go();
    EXPECT_EQ(save.Next(), "saved");
    EXPECT_EQ(reader.Next(), "read the new file");
}

} // namespace
} // namespace vellomy
