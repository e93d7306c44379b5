#include "filesafety/KeptCopyRecord.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <vector>

namespace vellomy
{

namespace
{
constexpr const char* FormLine = "vellomy kept copy 2";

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

std::string SumWords(const ContentSum& contents)
{
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016" PRIx64, contents.Sum());
    return std::to_string(contents.Length()) + " " + sum;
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

std::optional<long long> Number(const std::string& word)
{
    if (word.empty() || word.size() > 19)
        return std::nullopt;
    long long value = 0;
    for (const char c : word)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<ContentSum> Contents(const std::vector<std::string>& words)
{
    const std::optional<long long> length = words.size() == 2 ? Number(words[0]) : std::nullopt;
    if (!length || words[1].size() != 16)
        return std::nullopt;
    uint64_t sum = 0;
    for (const char c : words[1])
    {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        sum = sum * 16 + static_cast<uint64_t>(digit);
    }
    return ContentSum(*length, sum);
}

std::optional<KeptCopyRecord> DecodeLines(const std::vector<std::string>& lines)
{
    if (lines.size() != 8 || lines[0] != FormLine || lines[7] != "end")
        return std::nullopt;
    const auto path = Words(lines[1], "path");
    const auto file = Words(lines[2], "file");
    const auto before = Words(lines[3], "before");
    const auto after = Words(lines[4], "after");
    const auto made = Words(lines[5], "made");
    const auto written = Words(lines[6], "written");
    if (!path || path->size() != 1 || !file || file->size() != 3 || !before || !after || !made ||
        made->size() != 1 || !written || written->size() != 1)
        return std::nullopt;
    KeptCopyRecord record;
    const std::optional<std::string> bytes = FromHex((*path)[0]);
    const std::optional<long long> device = Number((*file)[0]);
    const std::optional<long long> inode = Number((*file)[1]);
    const std::optional<long long> birth = Number((*file)[2]);
    const std::optional<ContentSum> was = Contents(*before);
    const std::optional<ContentSum> meant = Contents(*after);
    const std::optional<long long> madeNs = Number((*made)[0]);
    const std::optional<long long> writtenNs = Number((*written)[0]);
    if (!bytes || bytes->empty() || !device || !inode || (!birth && (*file)[2] != "-") || !was ||
        !meant || !madeNs || !writtenNs)
        return std::nullopt;
    record.path = *bytes;
    record.file = FileIdentity(static_cast<dev_t>(*device), static_cast<ino_t>(*inode), birth);
    record.before = *was;
    record.after = meant;
    record.madeNs = *madeNs;
    record.writtenNs = writtenNs;
    return record;
}
} // namespace

std::string KeptCopyRecord::Encode() const
{
    if (pathOnly)
        return path + "\n";
    const std::string birth =
        file && file->BirthNs() ? std::to_string(*file->BirthNs()) : std::string("-");
    std::string bytes = std::string(FormLine) + "\n";
    bytes += "path " + Hex(path) + "\n";
    bytes += "file " + std::to_string(file ? file->Device() : 0) + " " +
             std::to_string(file ? file->Inode() : 0) + " " + birth + "\n";
    bytes += "before " + SumWords(before) + "\n";
    bytes += "after " + SumWords(after.value_or(ContentSum())) + "\n";
    bytes += "made " + std::to_string(madeNs) + "\n";
    bytes += "written " + std::to_string(writtenNs.value_or(0)) + "\n";
    bytes += "end\n";
    return bytes;
}

std::optional<KeptCopyRecord> KeptCopyRecord::Decode(const std::string& bytes)
{
    if (bytes.size() < 2 || bytes.back() != '\n')
        return std::nullopt; // written whole with its line break, or not at all
    std::vector<std::string> lines;
    for (size_t start = 0; start < bytes.size();)
    {
        const size_t end = bytes.find('\n', start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() == 1 && lines[0] != FormLine)
    {
        // The earlier form: the path alone.
        KeptCopyRecord record;
        record.path = lines[0];
        record.pathOnly = true;
        return record;
    }
    return DecodeLines(lines);
}

} // namespace vellomy
