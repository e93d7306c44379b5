#include "document/KeptCopy.h"

#include "document/FileReplacement.h"
#include "document/FileWrites.h"

#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace vellomy
{

namespace
{
constexpr size_t PieceSize = 256 * 1024;

/// Reads up to `count` bytes at `offset`, going on after interruptions: the count read (0 at the
/// end), or -1 with errno set.
ssize_t ReadAt(int fd, char* into, size_t count, off_t offset)
{
    for (;;)
    {
        const ssize_t got = ::pread(fd, into, count, offset);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

/// Copies `from` into `to` from their starts, up to the end of `from` or `length` bytes: the
/// count copied, or -1 with errno set.
off_t CopyBytes(int from, int to, off_t length)
{
    std::vector<char> piece(PieceSize);
    off_t at = 0;
    while (at < length)
    {
        const size_t wanted = static_cast<size_t>(std::min<off_t>(length - at, PieceSize));
        const ssize_t got = ReadAt(from, piece.data(), wanted, at);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        if (!WriteAllAt(to, piece.data(), static_cast<size_t>(got), at))
            return -1;
        at += got;
    }
    return at;
}
} // namespace

KeptCopy::~KeptCopy()
{
    Close();
}

void KeptCopy::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool KeptCopy::Make(int source, const wxString& name)
{
    const wxString folder = wxFileName::GetTempDir();
    std::string pattern(folder.fn_str());
    pattern += '/';
    pattern += FileReplacement::NameWithSuffix(name, ".kept-XXXXXX");
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0)
        return false;
    m_path = wxString(pattern.c_str(), *wxConvFileName);
    const off_t copied = CopyBytes(source, m_fd, std::numeric_limits<off_t>::max());
    if (copied < 0 || ::fsync(m_fd) != 0)
    {
        const int error = errno;
        Remove();
        errno = error;
        return false;
    }
    m_size = copied;
    return true;
}

bool KeptCopy::PutBack(int target) const
{
    const off_t copied = CopyBytes(m_fd, target, m_size);
    if (copied != m_size)
    {
        if (copied >= 0)
            errno = EIO; // the copy came back shorter than it was made
        return false;
    }
    return ::ftruncate(target, m_size) == 0 && ::fsync(target) == 0;
}

void KeptCopy::Remove()
{
    Close();
    if (!m_path.empty())
        ::unlink(m_path.fn_str());
    m_path.clear();
}

} // namespace vellomy
