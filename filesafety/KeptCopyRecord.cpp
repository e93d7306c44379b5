#include "filesafety/KeptCopyRecord.h"

#include "filesafety/FileWrites.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <sstream>
#include <vector>

namespace vellomy
{

namespace
{
constexpr const char* FormLine = "vellomy kept copy 3";
/// The form before block sums.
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

std::optional<std::string> FromHex(const std::string& hex)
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

std::string Hex64(uint64_t value)
{
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, value);
    return hex;
}

/// Sixteen hexadecimal digits from `at` of `hex`.
std::optional<uint64_t> FromHex64(const std::string& hex, size_t at)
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

std::string SumWords(const ContentSum& contents, bool withBlocks)
{
    std::string words = std::to_string(contents.Length()) + " " + Hex64(contents.Sum());
    if (!withBlocks)
        return words;
    std::string blocks;
    blocks.reserve(16 * contents.Blocks().size());
    for (const uint64_t block : contents.Blocks())
        blocks += Hex64(block);
    return words + " " + (blocks.empty() ? std::string("-") : blocks);
}

/// The words of a line after its first word, when the first word is `name`.
std::optional<std::vector<std::string>> Words(const std::string& line, const char* name)
{
    std::istringstream in(line);
    std::string first;
    if (!(in >> first) || first != name)
        return std::nullopt;
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

/// A number of decimal digits no greater than `most`.
std::optional<unsigned long long> Number(const std::string& word, unsigned long long most)
{
    if (word.empty() || word.size() > 20)
        return std::nullopt;
    unsigned long long value = 0;
    for (const char c : word)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (value > (most - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<ContentSum> Contents(const std::vector<std::string>& words, bool withBlocks)
{
    if (words.size() != (withBlocks ? 3u : 2u))
        return std::nullopt;
    const std::optional<unsigned long long> length =
        Number(words[0], static_cast<unsigned long long>(KeptCopyRecord::MostLength));
    const std::optional<uint64_t> sum =
        words[1].size() == 16 ? FromHex64(words[1], 0) : std::nullopt;
    if (!length || !sum)
        return std::nullopt;
    const auto bytes = static_cast<long long>(*length);
    if (!withBlocks)
        return ContentSum(bytes, *sum);
    const size_t count = ContentSum::BlockCount(bytes);
    const std::string& hex = words[2];
    if (count == 0 ? hex != "-" : hex.size() != 16 * count)
        return std::nullopt;
    std::vector<uint64_t> blocks;
    blocks.reserve(count);
    for (size_t at = 0; at < 16 * count; at += 16)
    {
        const std::optional<uint64_t> block = FromHex64(hex, at);
        if (!block)
            return std::nullopt;
        blocks.push_back(*block);
    }
    return ContentSum(bytes, *sum, std::move(blocks));
}

/// Whether `line` names a form of record that is more than a path.
bool IsFormLine(const std::string& line)
{
    return line == FormLine || line == SumsFormLine;
}

/// The record that the head lines (form, path, file) tell of: its path, file and count of names.
std::optional<KeptCopyRecord> DecodeHead(const std::string& form, const std::string& pathLine,
                                         const std::string& fileLine)
{
    if (!IsFormLine(form))
        return std::nullopt;
    const bool withBlocks = form == FormLine;
    const auto path = Words(pathLine, "path");
    const auto file = Words(fileLine, "file");
    // The form before this one told no count of names.
    const size_t fileWords = withBlocks ? 4 : 3;
    if (!path || path->size() != 1 || !file || file->size() != fileWords)
        return std::nullopt;
    const std::optional<std::string> bytes = FromHex((*path)[0]);
    constexpr auto MostId = std::numeric_limits<unsigned long long>::max();
    const std::optional<unsigned long long> device = Number((*file)[0], MostId);
    const std::optional<unsigned long long> inode = Number((*file)[1], MostId);
    const std::optional<unsigned long long> birth = Number((*file)[2], MostNs);
    const std::optional<unsigned long long> names =
        withBlocks ? Number((*file)[3], MostId) : std::nullopt;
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

std::optional<KeptCopyRecord> DecodeLines(const std::vector<std::string>& lines)
{
    if (lines.size() != 8 || lines[7] != "end")
        return std::nullopt;
    std::optional<KeptCopyRecord> record = DecodeHead(lines[0], lines[1], lines[2]);
    if (!record)
        return std::nullopt;
    const bool withBlocks = lines[0] == FormLine;
    const auto before = Words(lines[3], "before");
    const auto after = Words(lines[4], "after");
    const auto made = Words(lines[5], "made");
    const auto written = Words(lines[6], "written");
    if (!before || !after || !made || made->size() != 1 || !written || written->size() != 1)
        return std::nullopt;
    const std::optional<ContentSum> was = Contents(*before, withBlocks);
    const std::optional<ContentSum> meant = Contents(*after, withBlocks);
    const std::optional<unsigned long long> madeNs = Number((*made)[0], MostNs);
    const std::optional<unsigned long long> writtenNs = Number((*written)[0], MostNs);
    if (!was || !meant || !madeNs || !writtenNs)
        return std::nullopt;
    record->before = *was;
    record->after = meant;
    record->madeNs = static_cast<long long>(*madeNs);
    record->writtenNs = static_cast<long long>(*writtenNs);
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

/// The bytes of the line `name` (before or after) of a record of the form that `withBlocks`
/// tells, for a version of `length` bytes: the length, the sum, the sums of the blocks.
long long SumLineBytes(const std::string& name, long long length, bool withBlocks)
{
    long long bytes =
        static_cast<long long>(name.size() + 1 + std::to_string(length).size() + 1 + 16);
    if (withBlocks)
    {
        const auto blocks = static_cast<long long>(ContentSum::BlockCount(length));
        bytes += 1 + (blocks == 0 ? 1 : 16 * blocks);
    }
    return bytes + 1;
}

/// The length that the line `name` (before or after) at the start of `text` tells of.
std::optional<long long> LengthAtStart(const std::string& text, const std::string& name)
{
    const std::string start = name + " ";
    if (text.compare(0, start.size(), start) != 0)
        return std::nullopt;
    const size_t end = text.find(' ', start.size());
    if (end == std::string::npos)
        return std::nullopt;
    const std::optional<unsigned long long> length =
        Number(text.substr(start.size(), end - start.size()),
               static_cast<unsigned long long>(KeptCopyRecord::MostLength));
    if (!length)
        return std::nullopt;
    return static_cast<long long>(*length);
}

/// The fewest and the most bytes of the lines "made", "written" and "end".
constexpr long long FewestTailBytes = 21;
constexpr long long MostTailBytes = 57;

/// Whether a record of a form with lines after the head, of `length` bytes in all, whose head
/// (of `headEnd` bytes) is followed by `afterHead`, is as long as the lengths of its versions
/// explain: `readAt` reads the start of the "after" line.
bool IsExplainedLength(long long length, long long headEnd, const std::string& afterHead,
                       bool withBlocks, const std::function<std::string(long long at)>& readAt)
{
    const std::optional<long long> before = LengthAtStart(afterHead, "before");
    if (!before)
        return false;
    const long long afterAt = headEnd + SumLineBytes("before", *before, withBlocks);
    if (afterAt >= length)
        return false;
    const std::optional<long long> after = LengthAtStart(readAt(afterAt), "after");
    if (!after)
        return false;
    const long long tail = length - afterAt - SumLineBytes("after", *after, withBlocks);
    return tail >= FewestTailBytes && tail <= MostTailBytes;
}

/// Whether the block `index` of the file, which ends at `end` of the file's `length` bytes, is
/// what the block of `version` there holds.
bool IsBlockOf(const ContentSum& version, size_t index, long long end, long long length,
               uint64_t sum)
{
    const bool whole = end % ContentSum::BlockSize == 0;
    // A part block only as the version's own last one.
    const bool sameExtent = whole ? version.Length() >= end : version.Length() == length;
    return sameExtent && index < version.Blocks().size() && version.Blocks()[index] == sum;
}
} // namespace

std::string KeptCopyRecord::Encode() const
{
    if (pathOnly)
        return path.Bytes() + "\n";
    const ContentSum meant = after.value_or(ContentSum());
    const bool withBlocks = before.KnowsBlocks() && meant.KnowsBlocks();
    // A birth time that a record cannot hold is not told, as where the file system keeps none.
    const std::string birth =
        file && file->BirthNs() && Bounded(*file->BirthNs()) == *file->BirthNs()
            ? std::to_string(*file->BirthNs())
            : std::string("-");
    std::string bytes = std::string(withBlocks ? FormLine : SumsFormLine) + "\n";
    bytes += "path " + Hex(path.Bytes()) + "\n";
    bytes += "file " + std::to_string(file ? file->Device() : 0) + " " +
             std::to_string(file ? file->Inode() : 0) + " " + birth;
    if (withBlocks)
        bytes += " " + (names ? std::to_string(*names) : std::string("-"));
    bytes += "\n";
    bytes += "before " + SumWords(before, withBlocks) + "\n";
    bytes += "after " + SumWords(meant, withBlocks) + "\n";
    bytes += "made " + std::to_string(Bounded(madeNs)) + "\n";
    bytes += "written " + std::to_string(Bounded(writtenNs.value_or(0))) + "\n";
    bytes += "end\n";
    return bytes;
}

std::optional<KeptCopyRecord> KeptCopyRecord::Decode(const std::string& bytes)
{
    if (bytes.size() < 2 || bytes.size() > MostBytes || bytes.back() != '\n')
        return std::nullopt; // written whole with its line break, or not at all
    std::vector<std::string> lines;
    for (size_t start = 0; start < bytes.size();)
    {
        const size_t end = bytes.find('\n', start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
        if (lines.size() > 8)
            return std::nullopt;
    }
    if (lines.size() == 1 && lines[0] != FormLine && lines[0] != SumsFormLine)
    {
        // The first form: the path alone.
        KeptCopyRecord record;
        record.path = FilePath(lines[0]);
        record.pathOnly = true;
        return record;
    }
    return DecodeLines(lines);
}

std::optional<KeptCopyRecord>
KeptCopyRecord::Read(int fd, long long length,
                     const std::function<bool(const KeptCopyRecord& head)>& wanted,
                     std::string& bytes)
{
    if (length < 2 || length > static_cast<long long>(MostBytes))
        return std::nullopt;
    // Two pages first, which hold the head of a record of any usual path and a record of the
    // first form whole; more only for a record of a later form with a long path.
    std::string head;
    std::vector<size_t> ends; // where the head's lines end
    for (const size_t most : {static_cast<size_t>(8192), HeadBytes})
    {
        head.assign(static_cast<size_t>(std::min<long long>(length, static_cast<long long>(most))),
                    '\0');
        if (!ReadExactly(fd, head, 0))
            return std::nullopt;
        ends.clear();
        for (size_t at = head.find('\n'); at != std::string::npos && ends.size() < 3;
             at = head.find('\n', at + 1))
            ends.push_back(at);
        if (ends.size() == 3 || head.size() == static_cast<size_t>(length) || ends.empty() ||
            !IsFormLine(head.substr(0, ends[0])))
            break;
    }
    const std::string form = head.substr(0, ends.empty() ? 0 : ends[0]);
    if (!IsFormLine(form))
    {
        // The first form: one line, the path, all in the head.
        if (length > static_cast<long long>(head.size()))
            return std::nullopt;
        std::optional<KeptCopyRecord> record = Decode(head);
        if (!record || !wanted(*record))
            return std::nullopt;
        bytes = head;
        return record;
    }
    if (ends.size() < 3)
        return std::nullopt;
    const std::optional<KeptCopyRecord> told =
        DecodeHead(form, head.substr(ends[0] + 1, ends[1] - ends[0] - 1),
                   head.substr(ends[1] + 1, ends[2] - ends[1] - 1));
    if (!told || !wanted(*told))
        return std::nullopt;
    const auto headEnd = static_cast<long long>(ends[2] + 1);
    const auto readAt = [&](long long at)
    {
        std::string piece(static_cast<size_t>(std::min<long long>(64, length - at)), '\0');
        return ReadExactly(fd, piece, at) ? piece : std::string();
    };
    if (!IsExplainedLength(length, headEnd, head.substr(ends[2] + 1), form == FormLine, readAt))
        return std::nullopt;
    std::string all(static_cast<size_t>(length), '\0');
    if (!ReadExactly(fd, all, 0))
        return std::nullopt;
    std::optional<KeptCopyRecord> record = Decode(all);
    if (record)
        bytes = std::move(all);
    return record;
}

KeptCopyRecord::Verdict KeptCopyRecord::ByLength(long long length) const
{
    if (!TellsCuts() || length == before.Length() || length == after->Length())
        return Verdict::Cut;
    // Cut short, a version ends at the end of a block.
    const bool withinBoth = length <= std::max(before.Length(), after->Length());
    return withinBoth && length % ContentSum::BlockSize == 0 ? Verdict::Cut : Verdict::Other;
}

KeptCopyRecord::Verdict KeptCopyRecord::Judge(const ContentSum& file) const
{
    if (file == before || (after && file == *after))
        return Verdict::Whole;
    if (!TellsCuts())
        return Verdict::Cut; // all that a record of an earlier form can tell
    if (ByLength(file.Length()) == Verdict::Other || !file.KnowsBlocks())
        return Verdict::Other;
    for (size_t index = 0; index < file.Blocks().size(); ++index)
    {
        const long long end =
            std::min(static_cast<long long>(index + 1) * ContentSum::BlockSize, file.Length());
        const uint64_t sum = file.Blocks()[index];
        if (!IsBlockOf(before, index, end, file.Length(), sum) &&
            !IsBlockOf(*after, index, end, file.Length(), sum))
            return Verdict::Other;
    }
    return Verdict::Cut;
}

} // namespace vellomy
