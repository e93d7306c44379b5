#pragma once
// A small file system of its own for the tests of saving onto a full or read-only disk. Mounting
// needs root; the test programs that mount run in a mount namespace of their own (see
// tests/CMakeLists.txt), so that a test that crashes leaves no mount behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vellomy::test
{

/// A tmpfs of `bytes` mounted on the new folder `folder` while the object lives; the folder goes
/// with it.
class TmpfsMount
{
public:
    TmpfsMount(const std::string& folder, size_t bytes, mode_t mode = 0755) : m_folder(folder)
    {
        if (::mkdir(folder.c_str(), 0755) != 0)
        {
            m_error = std::strerror(errno);
            return;
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=" + ModeText(mode);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0)
            m_mounted = true;
        else
            m_error = std::strerror(errno);
    }
    ~TmpfsMount()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
        ::rmdir(m_folder.c_str());
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    /// Whether the tests that need a mount can have one here.
    static bool CanMount() { return ::geteuid() == 0; }

    bool IsMounted() const { return m_mounted; }
    /// Why mounting failed.
    const std::string& Error() const { return m_error; }
    const std::string& Folder() const { return m_folder; }

    /// Mounts it again read-only, its files kept.
    bool MakeReadOnly() const
    {
        return ::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    /// Takes all the room left with the file `name`; answers whether no room is left.
    bool Fill(const std::string& name) const
    {
        const int fd = ::open((m_folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const std::vector<char> page(4096, 'f');
        while (::write(fd, page.data(), page.size()) > 0)
        {
        }
        const bool full = errno == ENOSPC; // whole pages were asked for: none is left part-used
        ::close(fd);
        return full;
    }

private:
    static std::string ModeText(mode_t mode)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(mode));
        return text;
    }

    std::string m_folder;
    bool m_mounted = false;
    std::string m_error;
};

/// Skips the test where no file system can be mounted (not root), and fails it where mounting
/// should work but did not.
#define VELLOMY_NEEDS_MOUNT(mount)                                                                 \
    do                                                                                             \
    {                                                                                              \
        if (!vellomy::test::TmpfsMount::CanMount())                                                \
            GTEST_SKIP() << "mounting a file system needs root";                                   \
        ASSERT_TRUE((mount).IsMounted()) << "mounting a tmpfs failed: " << (mount).Error();        \
    } while (false)

} // namespace vellomy::test
