#include "filesafety/KeptCopyRecord.h"

#include "filesafety/DecimalNumber.h"
#include "filesafety/FileWrites.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace vellomy
{

namespace
{
/// The forms of a record with lines after the head: what it knows of the two versions.
enum class Form
{
    Sums = 2,    // their sums
    Blocks = 3,  // ... and those of their blocks
    Sectors = 4, // ... and those of their sectors
};
constexpr const char* FormLine = "vellomy kept copy 4";
constexpr const char* BlocksFormLine = "vellomy kept copy 3";
constexpr const char* SumsFormLine = "vellomy kept copy 2";
/// Nanoseconds since 1970 up to well past this century, so that a time shown is a time.
constexpr unsigned long long MostNs = 1ULL << 62;

/// A time as a record holds it: one before 1970 or past MostNs (a file dated so by another
/// program) as the nearest that a record reads back.
long long Bounded(long long ns)
{
    return std::clamp(ns, 0LL, static_cast<long long>(MostNs));
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * bytes.size());
    for (const unsigned char byte : bytes)
    {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> FromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

/// Appends `value` as sixteen hexadecimal digits to `into`.
void AppendHex64(std::string& into, uint64_t value)
{
    static const char digits[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4)
        into += digits[(value >> shift) & 15];
}

std::string Hex64(uint64_t value)
{
    std::string hex;
    AppendHex64(hex, value);
    return hex;
}

/// Sixteen hexadecimal digits from `at` of `hex`.
std::optional<uint64_t> FromHex64(std::string_view hex, size_t at)
{
    if (at + 16 > hex.size())
        return std::nullopt;
    uint64_t value = 0;
    for (size_t i = at; i < at + 16; ++i)
    {
        const int digit = HexDigit(hex[i]);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return value;
}

/// Appends the sums `sums` one after the other to `into`, "-" for none.
void AppendSums(std::string& into, const std::vector<uint64_t>& sums)
{
    if (sums.empty())
        into += '-';
    into.reserve(into.size() + 16 * sums.size());
    for (const uint64_t sum : sums)
        AppendHex64(into, sum);
}

/// Appends the line `name` (before or after) of a version of the form `form` to `into`: its
/// length, sum, and the sums of its blocks and sectors.
void AppendSumLine(std::string& into, const char* name, const ContentSum& contents, Form form)
{
    into += name;
    into += " " + std::to_string(contents.Length()) + " " + Hex64(contents.Sum());
    if (form >= Form::Blocks)
    {
        into += ' ';
        AppendSums(into, contents.Blocks());
    }
    if (form >= Form::Sectors)
    {
        into += ' ';
        AppendSums(into, contents.Sectors());
    }
    into += '\n';
}

/// The words of a line after its first word, when the first word is `name`: the line split at
/// its runs of blanks.
std::optional<std::vector<std::string_view>> Words(std::string_view line, const char* name)
{
    std::vector<std::string_view> words;
    for (size_t at = 0;;)
    {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        if (at == line.size())
            break;
        size_t end = at;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
            ++end;
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    if (words.empty() || words.front() != name)
        return std::nullopt;
    words.erase(words.begin());
    return words;
}

/// The `count` sums in the word `hex` ("-" for none).
std::optional<std::vector<uint64_t>> SumsIn(std::string_view hex, size_t count)
{
    if (count == 0 ? hex != "-" : hex.size() != 16 * count)
        return std::nullopt;
    std::vector<uint64_t> sums;
    sums.reserve(count);
    for (size_t at = 0; at < 16 * count; at += 16)
    {
        const std::optional<uint64_t> sum = FromHex64(hex, at);
        if (!sum)
            return std::nullopt;
        sums.push_back(*sum);
    }
    return sums;
}

std::optional<ContentSum> Contents(const std::vector<std::string_view>& words, Form form)
{
    if (words.size() != static_cast<size_t>(form))
        return std::nullopt;
    const std::optional<unsigned long long> length =
        DecimalNumber(words[0], static_cast<unsigned long long>(KeptCopyRecord::MostLength));
    const std::optional<uint64_t> sum =
        words[1].size() == 16 ? FromHex64(words[1], 0) : std::nullopt;
    if (!length || !sum)
        return std::nullopt;
    const auto bytes = static_cast<long long>(*length);
    if (form == Form::Sums)
        return ContentSum(bytes, *sum);
    std::optional<std::vector<uint64_t>> blocks = SumsIn(words[2], ContentSum::BlockCount(bytes));
    std::optional<std::vector<uint64_t>> sectors =
        form == Form::Sectors ? SumsIn(words[3], ContentSum::SectorCount(bytes))
                              : std::vector<uint64_t>();
    if (!blocks || !sectors)
        return std::nullopt;
    return ContentSum(bytes, *sum, std::move(*blocks), std::move(*sectors));
}

/// The form that `line` names, when it names one with lines after the head.
std::optional<Form> FormOf(std::string_view line)
{
    if (line == FormLine)
        return Form::Sectors;
    if (line == BlocksFormLine)
        return Form::Blocks;
    if (line == SumsFormLine)
        return Form::Sums;
    return std::nullopt;
}

/// The record that the head lines (form, path, file) tell of: its path, file and count of names.
std::optional<KeptCopyRecord> DecodeHead(std::string_view formLine, std::string_view pathLine,
                                         std::string_view fileLine)
{
    const std::optional<Form> form = FormOf(formLine);
    if (!form)
        return std::nullopt;
    const bool withBlocks = *form >= Form::Blocks;
    const auto path = Words(pathLine, "path");
    const auto file = Words(fileLine, "file");
    // The form before block sums told no count of names.
    const size_t fileWords = withBlocks ? 4 : 3;
    if (!path || path->size() != 1 || !file || file->size() != fileWords)
        return std::nullopt;
    const std::optional<std::string> bytes = FromHex((*path)[0]);
    constexpr auto MostId = std::numeric_limits<unsigned long long>::max();
    const std::optional<unsigned long long> device = DecimalNumber((*file)[0], MostId);
    const std::optional<unsigned long long> inode = DecimalNumber((*file)[1], MostId);
    const std::optional<unsigned long long> birth = DecimalNumber((*file)[2], MostNs);
    const std::optional<unsigned long long> names =
        withBlocks ? DecimalNumber((*file)[3], MostId) : std::nullopt;
    if (!bytes || bytes->empty() || !device || !inode || (!birth && (*file)[2] != "-") ||
        (withBlocks && !names && (*file)[3] != "-"))
        return std::nullopt;
    KeptCopyRecord record;
    record.path = FilePath(*bytes);
    record.file = FileIdentity(static_cast<dev_t>(*device), static_cast<ino_t>(*inode),
                               birth ? std::optional<long long>(static_cast<long long>(*birth))
                                     : std::nullopt);
    record.names = names;
    return record;
}

/// The times of the lines "made" and "written" (nanoseconds since 1970), into `made` and
/// `written`: false when they are no such lines.
bool DecodeTimes(std::string_view madeLine, std::string_view writtenLine, long long& made,
                 long long& written)
{
    const auto madeWords = Words(madeLine, "made");
    const auto writtenWords = Words(writtenLine, "written");
    if (!madeWords || madeWords->size() != 1 || !writtenWords || writtenWords->size() != 1)
        return false;
    const std::optional<unsigned long long> madeNs = DecimalNumber((*madeWords)[0], MostNs);
    const std::optional<unsigned long long> writtenNs = DecimalNumber((*writtenWords)[0], MostNs);
    if (!madeNs || !writtenNs)
        return false;
    made = static_cast<long long>(*madeNs);
    written = static_cast<long long>(*writtenNs);
    return true;
}

/// Whether `tail` is the end of a record: its lines "made", "written" and "end".
bool IsTail(std::string_view tail)
{
    const size_t madeEnd = tail.find('\n');
    const size_t writtenEnd = madeEnd == std::string::npos ? madeEnd : tail.find('\n', madeEnd + 1);
    long long made = 0;
    long long written = 0;
    return writtenEnd != std::string::npos && tail.substr(writtenEnd + 1) == "end\n" &&
           DecodeTimes(tail.substr(0, madeEnd), tail.substr(madeEnd + 1, writtenEnd - madeEnd - 1),
                       made, written);
}

std::optional<KeptCopyRecord> DecodeLines(const std::vector<std::string_view>& lines)
{
    if (lines.size() != 8 || lines[7] != "end")
        return std::nullopt;
    std::optional<KeptCopyRecord> record = DecodeHead(lines[0], lines[1], lines[2]);
    if (!record)
        return std::nullopt;
    const Form form = *FormOf(lines[0]);
    const auto before = Words(lines[3], "before");
    const auto after = Words(lines[4], "after");
    long long made = 0;
    long long written = 0;
    if (!before || !after || !DecodeTimes(lines[5], lines[6], made, written))
        return std::nullopt;
    const std::optional<ContentSum> was = Contents(*before, form);
    const std::optional<ContentSum> meant = Contents(*after, form);
    if (!was || !meant)
        return std::nullopt;
    record->before = *was;
    record->after = meant;
    record->madeNs = made;
    record->writtenNs = written;
    return record;
}

/// Reads `into.size()` bytes at `at` of the open file `fd`: false when fewer are there.
bool ReadExactly(int fd, std::string& into, long long at)
{
    for (size_t read = 0; read < into.size();)
    {
        const ssize_t got =
            ReadAt(fd, &into[read], into.size() - read, static_cast<off_t>(at + read));
        if (got <= 0)
            return false;
        read += static_cast<size_t>(got);
    }
    return true;
}

/// The bytes of the line `name` (before or after) of a record of the form `form`, for a version
/// of `length` bytes: the length, the sum, the sums of the blocks and of the sectors.
long long SumLineBytes(const std::string& name, long long length, Form form)
{
    const auto sums = [](size_t count)
    { return 1 + (count == 0 ? 1 : 16 * static_cast<long long>(count)); };
    long long bytes =
        static_cast<long long>(name.size() + 1 + std::to_string(length).size() + 1 + 16);
    if (form >= Form::Blocks)
        bytes += sums(ContentSum::BlockCount(length));
    if (form >= Form::Sectors)
        bytes += sums(ContentSum::SectorCount(length));
    return bytes + 1;
}

/// The length and the sum of the version that the line `name` (before or after) at the start of
/// `text` tells of.
std::optional<ContentSum> VersionAtStart(std::string_view text, const std::string& name)
{
    const std::string start = name + " ";
    if (text.compare(0, start.size(), start) != 0)
        return std::nullopt;
    const size_t end = text.find(' ', start.size());
    if (end == std::string::npos)
        return std::nullopt;
    const std::optional<unsigned long long> length =
        DecimalNumber(text.substr(start.size(), end - start.size()),
                      static_cast<unsigned long long>(KeptCopyRecord::MostLength));
    const std::optional<uint64_t> sum = FromHex64(text, end + 1);
    const size_t after = end + 17;
    if (!length || !sum || after >= text.size() || (text[after] != ' ' && text[after] != '\n'))
        return std::nullopt;
    return ContentSum(static_cast<long long>(*length), *sum);
}

/// The fewest and the most bytes of the lines "made", "written" and "end".
constexpr long long FewestTailBytes = 21;
constexpr long long MostTailBytes = 57;

/// Whether a file of `length` bytes is what a save from a version of `before` bytes to one of
/// `after` bytes, or its cut, leaves: a whole version, or one cut short at the end of a block.
bool IsLengthASaveLeaves(long long length, long long before, long long after)
{
    if (length == before || length == after)
        return true;
    return length <= std::max(before, after) && length % ContentSum::BlockSize == 0;
}

/// Whether the part of the file that ends at `end` of its `length` bytes, the `index`-th of those
/// of `unit` bytes (a block or a sector) and whose sum is `sum`, is the same part of `version`
/// (whose parts' sums are `sums`): a part shorter than a unit only as the version's own last one.
bool IsPartOf(const ContentSum& version, const std::vector<uint64_t>& sums, long long unit,
              size_t index, long long end, long long length, uint64_t sum)
{
    const bool whole = end % unit == 0;
    const bool sameExtent = whole ? version.Length() >= end : version.Length() == length;
    return sameExtent && index < sums.size() && sums[index] == sum;
}

/// Whether the sector `index` of a file, which ends at `end` and whose sum is `sum`, holds the
/// end of `version` followed by zeros: the sector that held the version's end as the disk kept
/// it, in a file that has grown past it since, where a crash left that sector unwritten.
bool IsEndThenZeros(const ContentSum& version, size_t index, long long end, uint64_t sum)
{
    const long long length = version.Length();
    return length % ContentSum::SectorSize != 0 && index + 1 == version.Sectors().size() &&
           length < end &&
           ContentSum::FollowedByZeros(version.Sectors()[index], end - length) == sum;
}

/// Whether the block `index` of the file `file` is a page torn by a crash of the system: each of
/// its sectors one of `before`, `after` and zeros, or the end of one of them followed by zeros,
/// in whatever order the disk wrote them.
bool IsTornPage(const ContentSum& file, size_t index, const ContentSum& before,
                const ContentSum& after)
{
    constexpr long long Sector = ContentSum::SectorSize;
    const size_t first = index * static_cast<size_t>(ContentSum::SectorsPerBlock);
    const size_t last =
        std::min(first + static_cast<size_t>(ContentSum::SectorsPerBlock), file.Sectors().size());
    for (size_t sector = first; sector < last; ++sector)
    {
        const long long begin = static_cast<long long>(sector) * Sector;
        const long long end = std::min(begin + Sector, file.Length());
        const uint64_t sum = file.Sectors()[sector];
        const auto isSectorOf = [&](const ContentSum& version)
        {
            return IsPartOf(version, version.Sectors(), Sector, sector, end, file.Length(), sum) ||
                   IsEndThenZeros(version, sector, end, sum);
        };
        if (!isSectorOf(before) && !isSectorOf(after) && sum != ContentSum::ZerosSum(end - begin))
            return false;
    }
    return true;
}
} // namespace

std::string KeptCopyRecord::Encode() const
{
    if (pathOnly)
        return path.Bytes() + "\n";
    const ContentSum meant = after.value_or(ContentSum());
    const Form form = before.KnowsSectors() && meant.KnowsSectors() ? Form::Sectors
                      : before.KnowsBlocks() && meant.KnowsBlocks() ? Form::Blocks
                                                                    : Form::Sums;
    const bool withBlocks = form >= Form::Blocks;
    // A birth time that a record cannot hold is not told, as where the file system keeps none.
    const std::string birth =
        file && file->BirthNs() && Bounded(*file->BirthNs()) == *file->BirthNs()
            ? std::to_string(*file->BirthNs())
            : std::string("-");
    std::string bytes = std::string(form == Form::Sectors  ? FormLine
                                    : form == Form::Blocks ? BlocksFormLine
                                                           : SumsFormLine) +
                        "\n";
    bytes += "path " + Hex(path.Bytes()) + "\n";
    bytes += "file " + std::to_string(file ? file->Device() : 0) + " " +
             std::to_string(file ? file->Inode() : 0) + " " + birth;
    if (withBlocks)
        bytes += " " + (names ? std::to_string(*names) : std::string("-"));
    bytes += "\n";
    AppendSumLine(bytes, "before", before, form);
    AppendSumLine(bytes, "after", meant, form);
    bytes += "made " + std::to_string(Bounded(madeNs)) + "\n";
    bytes += "written " + std::to_string(Bounded(writtenNs.value_or(0))) + "\n";
    bytes += "end\n";
    return bytes;
}

std::optional<KeptCopyRecord> KeptCopyRecord::Decode(const std::string& bytes)
{
    if (bytes.size() < 2 || bytes.size() > MostBytes || bytes.back() != '\n')
        return std::nullopt; // written whole with its line break, or not at all
    const std::string_view all(bytes);
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < all.size();)
    {
        const size_t end = all.find('\n', start);
        lines.push_back(all.substr(start, end - start));
        start = end + 1;
        if (lines.size() > 8)
            return std::nullopt;
    }
    if (lines.size() == 1 && !FormOf(lines[0]))
    {
        // The first form: the path alone.
        KeptCopyRecord record;
        record.path = FilePath(std::string(lines[0]));
        record.pathOnly = true;
        return record;
    }
    return DecodeLines(lines);
}

std::optional<KeptCopyRecord::Head>
KeptCopyRecord::ReadHead(int fd, long long length,
                         const std::function<bool(const Head& head)>& wanted)
{
    if (length < 2 || length > static_cast<long long>(MostBytes))
        return std::nullopt;
    std::string head(static_cast<size_t>(std::min<long long>(length, HeadBytes)), '\0');
    if (!ReadExactly(fd, head, 0))
        return std::nullopt;
    const size_t formEnd = head.find('\n');
    const std::optional<Form> form =
        formEnd == std::string::npos ? std::nullopt : FormOf(head.substr(0, formEnd));
    if (!form)
    {
        // The first form: one line, the path, all in the head.
        if (length > static_cast<long long>(head.size()))
            return std::nullopt;
        const std::optional<KeptCopyRecord> record = Decode(head);
        if (!record)
            return std::nullopt;
        Head told;
        told.path = record->path;
        told.pathOnly = true;
        if (wanted && !wanted(told))
            return std::nullopt;
        return told;
    }
    const size_t pathEnd = head.find('\n', formEnd + 1);
    const size_t fileEnd = pathEnd == std::string::npos ? pathEnd : head.find('\n', pathEnd + 1);
    if (fileEnd == std::string::npos)
        return std::nullopt;
    const std::optional<KeptCopyRecord> record =
        DecodeHead(head.substr(0, formEnd), head.substr(formEnd + 1, pathEnd - formEnd - 1),
                   head.substr(pathEnd + 1, fileEnd - pathEnd - 1));
    // The lengths of the versions, the first in the head, tell where the second is and how long
    // the whole must be.
    const std::optional<ContentSum> before = VersionAtStart(head.substr(fileEnd + 1), "before");
    if (!record || !before)
        return std::nullopt;
    Head told;
    told.path = record->path;
    told.file = record->file;
    told.names = record->names;
    told.knowsBlocks = *form >= Form::Blocks;
    told.before = *before;
    if (wanted && !wanted(told))
        return std::nullopt;
    const auto afterAt =
        static_cast<long long>(fileEnd + 1) + SumLineBytes("before", before->Length(), *form);
    if (afterAt >= length)
        return std::nullopt;
    std::string afterStart(static_cast<size_t>(std::min<long long>(64, length - afterAt)), '\0');
    const std::optional<ContentSum> after =
        ReadExactly(fd, afterStart, afterAt) ? VersionAtStart(afterStart, "after") : std::nullopt;
    if (!after)
        return std::nullopt;
    const long long tailBytes = length - afterAt - SumLineBytes("after", after->Length(), *form);
    if (tailBytes < FewestTailBytes || tailBytes > MostTailBytes)
        return std::nullopt;
    // Its end too, so that the head is of a record by every mark but the sums of its blocks.
    std::string tail(static_cast<size_t>(tailBytes), '\0');
    if (!ReadExactly(fd, tail, length - tailBytes) || !IsTail(tail))
        return std::nullopt;
    told.after = *after;
    return told;
}

std::optional<KeptCopyRecord> KeptCopyRecord::ReadWhole(int fd, long long length,
                                                        std::string& bytes)
{
    if (length < 2 || length > static_cast<long long>(MostBytes))
        return std::nullopt;
    std::string all(static_cast<size_t>(length), '\0');
    if (!ReadExactly(fd, all, 0))
        return std::nullopt;
    std::optional<KeptCopyRecord> record = Decode(all);
    if (record)
        bytes = std::move(all);
    return record;
}

std::optional<KeptCopyRecord>
KeptCopyRecord::Read(int fd, long long length, const std::function<bool(const Head& head)>& wanted,
                     std::string& bytes)
{
    return ReadHead(fd, length, wanted) ? ReadWhole(fd, length, bytes) : std::nullopt;
}

bool KeptCopyRecord::Head::MayHaveLeft(long long length) const
{
    return !knowsBlocks || IsLengthASaveLeaves(length, before.Length(), after.Length());
}

bool KeptCopyRecord::Head::HoldsAVersion(const ContentSum& file) const
{
    return !pathOnly && (file == before || file == after);
}

bool KeptCopyRecord::IsCopyWhole(int fd, const std::function<bool()>& goOn) const
{
    // Its length before its bytes.
    struct stat info;
    return ::fstat(fd, &info) == 0 && info.st_size == before.Length() && before.IsHeldBy(fd, goOn);
}

KeptCopyRecord::Verdict KeptCopyRecord::ByLength(long long length) const
{
    if (!TellsCuts() || IsLengthASaveLeaves(length, before.Length(), after->Length()))
        return Verdict::Cut;
    return Verdict::Other;
}

KeptCopyRecord::Verdict KeptCopyRecord::Judge(const ContentSum& file) const
{
    if (file == before || (after && file == *after))
        return Verdict::Whole;
    if (!TellsCuts())
        return Verdict::Untold; // all that a record of an earlier form can tell
    if (ByLength(file.Length()) == Verdict::Other || !file.KnowsSectors())
        return Verdict::Other;
    bool torn = false;
    bool untold = false;
    for (size_t index = 0; index < file.Blocks().size(); ++index)
    {
        const long long begin = static_cast<long long>(index) * ContentSum::BlockSize;
        const long long end = std::min(begin + ContentSum::BlockSize, file.Length());
        const uint64_t sum = file.Blocks()[index];
        const auto isBlockOf = [&](const ContentSum& version)
        {
            return IsPartOf(version, version.Blocks(), ContentSum::BlockSize, index, end,
                            file.Length(), sum);
        };
        if (isBlockOf(before) || isBlockOf(*after))
            continue;
        // A block that never reached the disk, or a page a crash tore.
        if (sum == ContentSum::ZerosSum(end - begin) ||
            (TellsTears() && IsTornPage(file, index, before, *after)))
            torn = true;
        else if (!TellsTears())
            untold = true;
        else
            return Verdict::Other;
    }
    if (untold)
        return Verdict::TornOrOther;
    return torn ? Verdict::Torn : Verdict::Cut;
}

} // namespace vellomy
