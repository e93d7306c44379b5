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

std::string RichTextCharset::EncodeBytes(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

} // namespace vellomy
