/*
 * Reads and writes tagged values one after another in an open file. For "<a>5</a><b>", NextTagName
 * yields "a" and TagValue "5", consuming the next "<"; the following NextTagName then skips "/a>"
 * and yields "b".
 */
#include "wordsearch/WordSearchTags.h"

#include <climits>

namespace vellomy::wordsearchtags
{

// At the end of the file `name` keeps its old value.
bool NextTagName(wxFile& file, wxString& name)
{
    char byte = 0;
    for (;;)
    {
        if (file.Read(&byte, 1) != 1)
            return false;
        if (byte == '<')
            break;
    }
    std::string bytes;
    for (;;)
    {
        if (file.Read(&byte, 1) != 1)
            return false;
        if (byte == '>')
            break;
        bytes.push_back(byte);
    }
    name = wxString::FromUTF8(bytes.data(), bytes.size());
    return true;
}

wxString TagValue(wxFile& file)
{
    std::string bytes;
    char byte = 0;
    while (file.Read(&byte, 1) == 1 && byte != '<')
        bytes.push_back(byte);
    wxString value = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for malformed bytes, so a lone byte E9 is decoded as CP1252
    // "é" instead.
    if (value.empty() && !bytes.empty())
        value = wxString(bytes.data(), wxCSConv(wxFONTENCODING_CP1252), bytes.size());
    return value;
}

bool ToInt(const wxString& value, int& number)
{
    long parsed = 0;
    // Where long has 64 bits, 2147483648 parses but is refused here, leaving `number` unchanged.
    if (!value.ToLong(&parsed, 10) || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    number = static_cast<int>(parsed);
    return true;
}

void AppendTag(std::string& out, const char* tag, const wxString& value, const char* closing)
{
    out += '<';
    out += tag;
    out += '>';
    const wxScopedCharBuffer utf8 = value.utf8_str();
    // The length counts bytes, not characters: "é" adds two.
    out.append(utf8.data(), utf8.length());
    out += "</";
    out += closing;
    out += ">\n";
}

void AppendTag(std::string& out, const char* tag, int value, const char* closing)
{
    AppendTag(out, tag, wxString::Format("%d", value), closing);
}

bool WriteAll(wxFile& file, const std::string& bytes)
{
    return file.Write(bytes.data(), bytes.size()) == bytes.size();
}

} // namespace vellomy::wordsearchtags
