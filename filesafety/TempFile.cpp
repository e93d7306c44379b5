/*
 * Makes one temporary file for each object, keeps only its path and reads the content back within
 * a size limit. The constructor clears stale leftovers before it makes the new file. An empty path
 * marks failure: reading then answers false and the destructor removes nothing.
 */
#include "filesafety/TempFile.h"

#include "filesafety/FileWrites.h"

#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

TempFile::TempFile()
{
    const FilePath folder = Folder();
    RemoveStale(folder);
    const OpenDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::string name;
    // A folder that did not open gives -1 here, so m_path stays empty.
    const OpenDescriptor made(opened.IsOpen() ? MakeNewFileAt(opened.Get(), NamePrefix, 0600, name)
                                              : -1);
    if (made.IsOpen())
        m_path = folder.Child(name);
}

FilePath TempFile::Folder()
{
    return FilePath::FromText(wxFileName::GetTempDir());
}

void TempFile::RemoveStale(const FilePath& folder, std::chrono::seconds age)
{
    RemoveStaleFiles(
        folder, [](const char* name) { return IsMadeFromPattern(name, NamePrefix); }, age);
}

TempFile::~TempFile()
{
    if (!m_path.empty())
        ::unlink(m_path.c_str());
}

bool TempFile::Read(std::string& bytes, long long maxBytes) const
{
    mode_t type = 0;
    const OpenDescriptor fd(
        m_path.empty() ? -1 : OpenRegularFileAt(AT_FDCWD, m_path.c_str(), O_RDONLY, type));
    struct stat info;
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0 || info.st_size > maxBytes)
        return false;
    bytes.assign(static_cast<size_t>(info.st_size), '\0');
    size_t read = 0;
    while (read < bytes.size())
    {
        const ssize_t got =
            ReadAt(fd.Get(), &bytes[read], bytes.size() - read, static_cast<off_t>(read));
        // A file that ends before the size fstat gave fails the whole read, and bytes is left
        // partly filled with zeros.
        if (got <= 0)
            return false;
        read += static_cast<size_t>(got);
    }
    return true;
}

} // namespace vellomy
