#include "document/Utility.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace vellomy
{

namespace
{

// Windows-1252 bytes 0x80 to 0x9F; the five unassigned bytes stand for the same code points.
const wchar_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The code point of the UTF-8 sequence at `p`, which moves past it; -1 when the bytes there
// are not UTF-8 (overlong forms, surrogates and code points beyond Unicode are not).
long NextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p;
    if (c < 0x80)
    {
        ++p;
        return c;
    }
    int extra = 0;
    unsigned long code = 0;
    if (c >= 0xC2 && c <= 0xDF)
    {
        extra = 1;
        code = c & 0x1F;
    }
    else if (c >= 0xE0 && c <= 0xEF)
    {
        extra = 2;
        code = c & 0x0F;
    }
    else if (c >= 0xF0 && c <= 0xF4)
    {
        extra = 3;
        code = c & 0x07;
    }
    else
        return -1;
    if (end - p <= extra)
        return -1;
    for (int i = 1; i <= extra; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return -1;
        code = (code << 6) | (p[i] & 0x3F);
    }
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return -1;
    p += extra + 1;
    return static_cast<long>(code);
}

bool IsValidUtf8(const char* data, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const auto* end = p + size;
    while (p < end)
        if (NextCodePoint(p, end) < 0)
            return false;
    return true;
}

// The bytes up to the next "<", refusing the input beyond `maxBytes`.
std::string ReadValue(TagReader& in, size_t maxBytes)
{
    std::string value;
    // Taken a block at a time: a value may be megabytes long.
    if (!in.ReadUntil('<', value, maxBytes) && !in.Eof())
        in.Refuse();
    return value;
}

} // namespace

std::string Utility::GetTagBytes(TagReader& in, size_t maxBytes)
{
    return ReadValue(in, maxBytes);
}

void Utility::KeepEntry(TagReader& in, const wxString& first, const wxString& second)
{
    in.Keep(sizeof(wxStringCharType) * (first.length() + second.length()));
}

wxString Utility::GetTagData(TagReader& in, size_t maxBytes)
{
    return DecodeText(GetTagBytes(in, maxBytes));
}

bool Utility::NextTag(TagReader& in, std::string& name)
{
    name.clear();
    if (!in.SkipUntil('<'))
        return false;
    int c = in.Get();
    for (; c != -1 && c != '>'; c = in.Get())
    {
        if (name.size() >= MaxNameBytes)
        {
            in.Refuse();
            return false;
        }
        name += static_cast<char>(c);
    }
    return c == '>';
}

bool Utility::GetTagInt(TagReader& in, int& value)
{
    const std::string bytes = ReadValue(in, MaxNumberBytes);
    return !in.IsRefused() && ToInt(bytes, value);
}

bool Utility::GetTagInt(TagReader& in, int& value, int low, int high)
{
    int read = 0;
    if (!GetTagInt(in, read) || read < low || read > high)
        return false;
    value = read;
    return true;
}

bool Utility::Within(TagReader& in, size_t size, size_t most)
{
    if (size <= most)
        return true;
    in.Refuse();
    return false;
}

wxString Utility::GetTagText(TagReader& in, size_t maxCharacters)
{
    const wxString text = UnescapeText(GetTagBytes(in, MaxEscapedCharBytes * maxCharacters));
    Within(in, text.length(), maxCharacters);
    return text;
}

bool Utility::ToInt(const std::string& text, int& value)
{
    if (text.empty() || text.find('\0') != std::string::npos)
        return false;
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(start, &end, 10);
    if (end == start || *end != '\0' || errno == ERANGE)
        return false;
    // strtoll skips white space and a sign even when no digit follows them.
    if (end[-1] < '0' || end[-1] > '9')
        return false;
    if (number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool Utility::IsUtf8(const std::string& bytes)
{
    return IsValidUtf8(bytes.data(), bytes.size());
}

bool Utility::IsUtf8(const char* data, size_t size)
{
    return IsValidUtf8(data, size);
}

bool Utility::DecodeUtf8(const char* data, size_t size, wxString& text)
{
    text.clear();
    text.reserve(size);
    // Decoded a piece at a time and appended: the text grows within what was reserved.
    constexpr size_t Piece = 4096;
    wchar_t piece[Piece];
    size_t filled = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const auto* end = p + size;
    while (p < end)
    {
        const long code = NextCodePoint(p, end);
        if (code < 0)
            return false;
        piece[filled++] = static_cast<wchar_t>(code);
        if (filled == Piece)
        {
            text.append(piece, filled);
            filled = 0;
        }
    }
    text.append(piece, filled);
    return true;
}

wxString Utility::DecodeText(std::string_view bytes)
{
    // One string returned from every path: the toolkit's strings are copied, never moved, so
    // a value of megabytes is built where the caller keeps it.
    wxString decoded;
    if (DecodeUtf8(bytes.data(), bytes.size(), decoded))
        return decoded;
    std::wstring text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
    {
        const unsigned char c = static_cast<unsigned char>(byte);
        text += (c >= 0x80 && c <= 0x9F) ? Cp1252High[c - 0x80] : static_cast<wchar_t>(c);
    }
    decoded = text;
    return decoded;
}

std::string Utility::EncodeText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

std::string Utility::EscapeText(const wxString& text)
{
    const std::string plain = EncodeText(text);
    std::string escaped;
    escaped.reserve(plain.size());
    for (const char c : plain)
    {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else
            escaped += c;
    }
    return escaped;
}

wxString Utility::UnescapeText(std::string_view bytes)
{
    size_t amp = bytes.find('&');
    if (amp == std::string_view::npos)
        return DecodeText(bytes);
    // The bytes between the escapes are taken a run at a time: a value may be megabytes long.
    std::string plain;
    plain.reserve(bytes.size());
    size_t from = 0;
    for (; amp != std::string_view::npos; amp = bytes.find('&', from))
    {
        plain.append(bytes, from, amp - from);
        if (bytes.compare(amp, 5, "&amp;") == 0)
        {
            plain += '&';
            from = amp + 5;
        }
        else if (bytes.compare(amp, 4, "&lt;") == 0)
        {
            plain += '<';
            from = amp + 4;
        }
        else
        {
            plain += '&';
            from = amp + 1;
        }
    }
    plain.append(bytes, from, std::string_view::npos);
    return DecodeText(plain);
}

std::string Utility::ColourToString(const wxColour& colour)
{
    return EncodeText(colour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX));
}

bool Utility::ColourFromString(const std::string& text, wxColour& colour)
{
    wxColour parsed;
    if (!parsed.Set(DecodeText(text)) || !parsed.IsOk())
        return false;
    colour = parsed;
    return true;
}

int Utility::Round(double value)
{
    const double floor = std::floor(value);
    return static_cast<int>(value - floor >= 0.5 ? floor + 1 : floor);
}

} // namespace vellomy
