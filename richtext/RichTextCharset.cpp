#include "richtext/RichTextCharset.h"

#include <wx/strconv.h>

#include <algorithm>
#include <array>
#include <vector>

namespace vellomy
{

namespace
{

// The characters of the bytes 0x80 to 0x9F, the only ones where Windows-1252 differs from the
// first 256 code points; 0 marks the unassigned bytes. Taken once from the toolkit's converter.
const std::array<wxUniChar::value_type, 32>& HighTable()
{
    static const std::array<wxUniChar::value_type, 32> table = []
    {
        std::array<wxUniChar::value_type, 32> result{};
        wxCSConv conv(wxFONTENCODING_CP1252);
        for (int i = 0; i < 32; ++i)
        {
            const char in[1] = {static_cast<char>(0x80 + i)};
            wchar_t out[2] = {0, 0};
            if (conv.IsOk() && conv.ToWChar(out, 2, in, 1) == 1)
                result[static_cast<size_t>(i)] = static_cast<wxUniChar::value_type>(out[0]);
        }
        return result;
    }();
    return table;
}

// The byte of each character up to the last one the bytes 0x80 to 0x9F stand for (-1 where none):
// the writer looks up every letter beyond ASCII that it stores, millions in a long text.
const std::vector<short>& HighBytesByCharacter()
{
    static const std::vector<short> bytes = []
    {
        const auto& table = HighTable();
        const wxUniChar::value_type last = *std::max_element(table.begin(), table.end());
        std::vector<short> result(static_cast<size_t>(last) + 1, -1);
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i] != 0)
                result[table[i]] = static_cast<short>(0x80 + i);
        return result;
    }();
    return bytes;
}

} // namespace

int RichTextCharset::ToWindows1252(wxUniChar::value_type ch)
{
    if (ch >= 0xA0 && ch <= 0xFF)
        return static_cast<int>(ch);
    if (ch < 0x80)
        return -1;
    const auto& bytes = HighBytesByCharacter();
    return ch < bytes.size() ? bytes[ch] : -1;
}

wxUniChar::value_type RichTextCharset::FromWindows1252(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    const wxUniChar::value_type ch = HighTable()[byte - 0x80];
    return ch != 0 ? ch : byte;
}

wxString RichTextCharset::DecodeBytes(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty())
        return utf8;
    wxString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        text += wxUniChar(FromWindows1252(static_cast<unsigned char>(c)));
    return text;
}

namespace
{

// A value that is no character (a surrogate, beyond Unicode) as the replacement character.
unsigned long AsCharacter(wxChar ch)
{
    const auto code = static_cast<unsigned long>(ch);
    return (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ? 0xFFFD : code;
}

size_t Utf8Length(unsigned long code)
{
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

} // namespace

void RichTextCharset::AppendUtf8(std::string& bytes, const wxChar* text, size_t length)
{
    // Room made once for exactly what is written, a piece at a time through a small block: a
    // text of millions of characters is not given four bytes a character first.
    size_t needed = 0;
    for (size_t i = 0; i < length; ++i)
        needed += Utf8Length(AsCharacter(text[i]));
    bytes.reserve(bytes.size() + needed);
    constexpr size_t Block = 4096;
    char block[Block + 4];
    size_t filled = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const unsigned long code = AsCharacter(text[i]);
        if (code < 0x80)
            block[filled++] = static_cast<char>(code);
        else if (code < 0x800)
        {
            block[filled++] = static_cast<char>(0xC0 | (code >> 6));
            block[filled++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            block[filled++] = static_cast<char>(0xE0 | (code >> 12));
            block[filled++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            block[filled++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            block[filled++] = static_cast<char>(0xF0 | (code >> 18));
            block[filled++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            block[filled++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            block[filled++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        if (filled >= Block)
        {
            bytes.append(block, filled);
            filled = 0;
        }
    }
    bytes.append(block, filled);
}

std::string RichTextCharset::EncodeBytes(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

} // namespace vellomy
