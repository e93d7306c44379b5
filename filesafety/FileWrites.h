#pragma once
// The low-level steps on open files and folders that the saving classes share.
#include <wx/string.h>

#include <cstddef>
#include <dirent.h>
#include <functional>
#include <string>
#include <sys/types.h>

namespace vellomy
{

/// The size of the pieces in which files are read and copied.
constexpr size_t PieceSize = 256 * 1024;

/// Reads up to `count` bytes at `offset`, going on after interruptions: the count read (0 at the
/// end), or -1 with errno set.
ssize_t ReadAt(int fd, char* into, size_t count, off_t offset);

/// Writes all `count` bytes at `offset` of the file, going on after short writes and
/// interruptions. False, with errno set to the system's reason, when the system refuses.
bool WriteAllAt(int fd, const void* data, size_t count, off_t offset);

/// Copies `from` into `to` from their starts, up to the end of `from` or `length` bytes: the
/// count copied, or -1 with errno set.
off_t CopyBytes(int from, int to, off_t length);

/// The folder that holds `path` (the system's bytes): "." for a bare name, "/" at the root.
std::string FolderOf(const std::string& path);

/// The last part of `path`, after its last slash.
std::string NameOf(const std::string& path);

/// Syncs the folder `folder`, so that the names made, renamed or removed in it outlive a crash of
/// the system. Nothing happens to a folder that cannot be opened (mode 0333 allows no reading):
/// the system keeps its names its own way.
void SyncFolder(const std::string& folder);

/// Closes a folder opened with opendir, for a std::unique_ptr that owns it.
struct CloseDirectory
{
    void operator()(DIR* directory) const { ::closedir(directory); }
};

/// Whether `name` is one that the system made from a pattern of `prefix` and six X (mkstemp):
/// the prefix and six letters or digits.
bool IsMadeFromPattern(const char* name, const std::string& prefix);

/// A path given as the system's bytes, for a message: decoded as file names are, else byte by
/// byte, so that no path is lost from a message.
wxString PathInWords(const std::string& path);

/// Removes from the folder `folder` (the system's bytes) the regular files of this user whose
/// names `matches` and that were last changed `staleAfterSeconds` ago or earlier: files left by a
/// program that was killed, when no live program can take so long over one. Links, folders and
/// other names stay; a folder that cannot be listed is left alone.
void RemoveStaleFiles(const char* folder, const std::function<bool(const char* name)>& matches,
                      long staleAfterSeconds);

} // namespace vellomy
