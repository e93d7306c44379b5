#pragma once
// What the record beside a kept copy says of the copy and its file, and the record's bytes.
#include "filesafety/ContentSum.h"
#include "filesafety/FileIdentity.h"
#include "filesafety/FilePath.h"
#include "filesafety/KeptCopyRule.h"

#include <functional>
#include <optional>
#include <string>

namespace vellomy
{

/// The record of a kept copy (KeptCopy): which file the copy is of, by its path and its
/// identity; what the file held before the save that kept the copy (the copy's own contents, so
/// that a copy that is no longer whole is known) and what that save meant to write, each with
/// the sums of its blocks and sectors, so that an open can tell the file that save cut, or that
/// a crash of the system tore after it, from one whole and from one that someone else wrote;
/// when the copy was made, and when the file had last been written before it.
///
/// Its bytes are lines of words: a first line naming the form, then "path" (the path's bytes in
/// hexadecimal, so that any byte may be in it), "file" (device, inode, birth time in
/// nanoseconds or "-", and how many names the file had or "-"), "before" and "after" (length,
/// checksum, the checksums of the blocks one after the other, and those of the sectors, "-" for
/// none), "made" and "written" (nanoseconds since 1970), and "end". Records of the form before
/// this one have no sector sums, those of the form before that no block sums (KnowsBlocks is
/// false); those of the first form were one line, the path: such a record knows no more than its
/// path (pathOnly). Every number is bounded; the first three lines and the length and sum on the
/// fourth are the head, which tells whose record it is and, with the length and sum on the fifth
/// and the last three lines, how long the whole must be and whether a file holds one of the
/// versions, so that a record of another file, one longer than it can be, or one of a whole file
/// is never read whole.
struct KeptCopyRecord
{
    /// The longest file whose copy is kept: longer than any worksheet the program writes, and a
    /// record tells of no longer one.
    static constexpr long long MostLength = 1LL << 30;
    /// The longest record: a path, a few numbers and the sums of the blocks and sectors of two
    /// files of MostLength.
    static constexpr size_t MostBytes =
        64 * 1024 + 2 * 16 *
                        static_cast<size_t>(MostLength / ContentSum::BlockSize *
                                            (1 + ContentSum::SectorsPerBlock));

    FilePath path; // the file, absolute, its links followed
    std::optional<FileIdentity> file;
    /// How many names (hard links) the file had when the copy was made; none where not told.
    std::optional<unsigned long long> names;
    ContentSum before;
    std::optional<ContentSum> after;
    long long madeNs = 0;
    std::optional<long long> writtenNs;
    /// Whether the record is of the first form: `before` then holds what the copy holds.
    bool pathOnly = false;

    /// The most bytes of a record's head: its form, a path twice as long as any the system opens
    /// (a save records only a path it opened), its file, and the start of the line after.
    static constexpr size_t HeadBytes = 16 * 1024;

    /// What the head of a record tells: whose it is, and the lengths and sums of the two
    /// versions (without the sums of their blocks).
    struct Head
    {
        FilePath path;
        std::optional<FileIdentity> file;
        std::optional<unsigned long long> names;
        bool pathOnly = false;
        bool knowsBlocks = false; // a record of a form that can tell a cut
        ContentSum before;
        ContentSum after;

        /// Whether a file of `length` bytes may be what the record's save, or its cut, left:
        /// false only where the record knows the blocks and no cut leaves that length.
        bool MayHaveLeft(long long length) const;
        /// Whether the file whose contents are `file` holds one of the versions: whole, as
        /// Judge would find it.
        bool HoldsAVersion(const ContentSum& file) const;
    };

    /// The record's bytes.
    std::string Encode() const;
    /// The record that `bytes` are, in this form or an earlier one; none when they are none.
    static std::optional<KeptCopyRecord> Decode(const std::string& bytes);
    /// Reads the head of the record in the open file `fd` of `length` bytes, in one piece of at
    /// most HeadBytes, and then, when `wanted` (if given) takes the record the head tells of, the
    /// length and sum of the second version and the record's end: none when the bytes are no
    /// record, `wanted` refuses it, its length is not what the lengths of the versions it tells
    /// of explain, or its end is no record's.
    static std::optional<Head> ReadHead(int fd, long long length,
                                        const std::function<bool(const Head& head)>& wanted = {});
    /// Reads the whole record in the open file `fd` of `length` bytes, its bytes in `bytes`:
    /// none when they are no record.
    static std::optional<KeptCopyRecord> ReadWhole(int fd, long long length, std::string& bytes);
    /// Reads the record in the open file `fd` of `length` bytes: its head first (ReadHead), and
    /// the rest only when `wanted` takes the record the head tells of. None when the bytes are
    /// no record or `wanted` refuses it; else the record, its bytes in `bytes`.
    static std::optional<KeptCopyRecord> Read(int fd, long long length,
                                              const std::function<bool(const Head& head)>& wanted,
                                              std::string& bytes);

    /// What a file is against the record (Whole, Cut, Torn, TornOrOther, Other or Untold).
    using Verdict = KeptCopyRule::Relation;
    /// Whether the record can tell a file that its save cut from one that someone else wrote:
    /// it knows the sums of the blocks of both versions (records of earlier forms do not).
    bool TellsCuts() const
    {
        return !pathOnly && after && before.KnowsBlocks() && after->KnowsBlocks();
    }
    /// Whether it can tell a page torn by a crash too: it knows the sums of their sectors.
    bool TellsTears() const
    {
        return TellsCuts() && before.KnowsSectors() && after->KnowsSectors();
    }
    /// Whether the open file `fd` holds what the record's file held before, as its kept copy
    /// must: its length first, then its bytes, read only as far as their first wrong block, or
    /// until `goOn` (where given) says to stop, which answers false.
    bool IsCopyWhole(int fd, const std::function<bool()>& goOn = {}) const;
    /// What a file of `length` bytes may be, before its contents are read: Other when neither a
    /// save nor its cut leaves that length, else Cut (the contents tell).
    Verdict ByLength(long long length) const;
    /// What the file whose contents `file` are (with the sums of its blocks and sectors) is. A
    /// cut of the save holds, block by block, what that block held before or what the save
    /// meant to write there, and ends where one of them ends or at the end of a block (cut
    /// short); a crash of the system may also leave a block of zeros or a page whose sectors are
    /// each one of those or zeros, or the end of one of them followed by zeros (the sector that
    /// held it as the disk kept it, where the file grew past it), in any order (Torn). A record
    /// that does not know the sums of the sectors takes a block it cannot explain for
    /// TornOrOther; one that does not know those of the blocks, every file that is not whole for
    /// Untold.
    Verdict Judge(const ContentSum& file) const;

    bool operator==(const KeptCopyRecord& other) const { return Encode() == other.Encode(); }
};

} // namespace vellomy
