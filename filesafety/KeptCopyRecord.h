#pragma once
// What the record beside a kept copy says of the copy and its file, and the record's bytes.
#include "filesafety/ContentSum.h"
#include "filesafety/FileIdentity.h"

#include <optional>
#include <string>

namespace vellomy
{

/// The record of a kept copy (KeptCopy): which file the copy is of, by its path and its
/// identity, so that every name of the file finds it; what the file held before the save that
/// kept the copy (the copy's own contents, so that a copy that is no longer whole is known) and
/// what that save meant to write, so that an open can tell a file cut short (neither) from one
/// whole (either); when the copy was made, and when the file had last been written before it.
///
/// Its bytes are lines of words: a first line naming the form, then "path" (the path's bytes in
/// hexadecimal, so that any byte may be in it), "file" (device, inode, birth time in
/// nanoseconds or "-"), "before" and "after" (length and checksum), "made" and "written"
/// (nanoseconds since 1970), and "end". The records of earlier versions were one line, the
/// path: such a record knows no more than its path (FromPathOnly).
struct KeptCopyRecord
{
    std::string path; // the file, absolute, its links followed (the system's bytes)
    std::optional<FileIdentity> file;
    ContentSum before;
    std::optional<ContentSum> after;
    long long madeNs = 0;
    std::optional<long long> writtenNs;
    /// Whether the record is of the earlier form: `before` then holds what the copy holds.
    bool pathOnly = false;

    /// The record's bytes.
    std::string Encode() const;
    /// The record that `bytes` are, in this form or the earlier one; none when they are
    /// neither.
    static std::optional<KeptCopyRecord> Decode(const std::string& bytes);

    bool operator==(const KeptCopyRecord& other) const { return Encode() == other.Encode(); }
};

} // namespace vellomy
