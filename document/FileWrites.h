#pragma once
// The low-level steps on open files and folders that the saving classes share.
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace vellomy
{

/// Writes all `count` bytes at `offset` of the file, going on after short writes and
/// interruptions. False, with errno set to the system's reason, when the system refuses.
bool WriteAllAt(int fd, const void* data, size_t count, off_t offset);

/// Copies `from` into `to` from their starts, up to the end of `from` or `length` bytes: the
/// count copied, or -1 with errno set.
off_t CopyBytes(int from, int to, off_t length);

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
