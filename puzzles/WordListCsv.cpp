#include "puzzles/WordListCsv.h"

#include "document/TagWriter.h"
#include "document/Utility.h"

#include <wx/file.h>
#include <wx/log.h>

namespace vellomy
{

namespace
{
const wxUniChar Quote = '"';
const wxUniChar Comma = ',';
} // namespace

std::vector<wxString> WordListCsv::GetCSVValues(const wxString& line)
{
    if (line.empty() || line[0] != Quote)
    {
        const size_t comma = line.find(Comma);
        if (comma == wxString::npos)
            return {line, wxString()};
        return {line.substr(0, comma), GetCSVValue(line.substr(comma + 1))};
    }
    for (size_t i = 1; i + 1 < line.size(); ++i)
    {
        if (line[i] != Quote)
            continue;
        if (line[i + 1] == Comma)
            return {GetCSVValue(line.substr(0, i + 1)), GetCSVValue(line.substr(i + 2))};
        if (line[i + 1] == Quote)
            ++i; // a doubled quote is part of the word
    }
    return {GetCSVValue(line), wxString()};
}

wxString WordListCsv::GetCSVValue(const wxString& value)
{
    if (value.empty() || value[0] != Quote)
        return value;
    // The closing quote may be followed by blanks; a value that never closes keeps its end.
    size_t end = value.size();
    const size_t last = value.find_last_not_of(" \t");
    if (last != wxString::npos && last > 0 && value[last] == Quote)
        end = last;
    wxString result;
    for (size_t i = 1; i < end; ++i)
    {
        const wxUniChar c = value[i];
        if (c == Quote && i + 1 < value.size())
        {
            if (value[i + 1] == Comma)
                break;
            if (value[i + 1] == Quote)
            {
                result += Quote;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

wxString WordListCsv::QuoteValue(const wxString& value)
{
    wxString quoted = Quote;
    for (const wxUniChar c : value)
    {
        if (c == Quote)
            quoted += "\"\"";
        else if (c == '\r' || c == '\n')
            quoted += ' ';
        else
            quoted += c;
    }
    quoted += Quote;
    return quoted;
}

std::string WordListCsv::Encode(const WordList& list)
{
    std::string bytes;
    for (const auto& [word, clue] : list)
    {
        bytes += Utility::EncodeText(QuoteValue(word) + Comma + QuoteValue(clue));
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<wxString> WordListCsv::DecodeLines(const std::string& bytes)
{
    static const std::string ByteOrderMark = "\xEF\xBB\xBF";
    const bool marked = bytes.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0;
    const wxString text = Utility::DecodeText(marked ? bytes.substr(ByteOrderMark.size()) : bytes);
    std::vector<wxString> lines;
    wxString line;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const wxUniChar c = text[i];
        if (c == '\r' || c == '\n')
        {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        }
        else
            line += c;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

bool WordListCsv::Load(const wxString& path, std::vector<wxString>& lines, wxString& error)
{
    wxLogNull quiet; // the caller tells the user
    wxFile file;
    if (!file.Open(path, wxFile::read))
    {
        error = "The file could not be opened.";
        return false;
    }
    const wxFileOffset length = file.Length();
    if (length < 0)
    {
        error = "The file could not be read.";
        return false;
    }
    if (static_cast<unsigned long long>(length) > MaxFileBytes)
    {
        error = "The file is too large to be a word list.";
        return false;
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0 && file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    {
        error = "The file could not be read.";
        return false;
    }
    lines = DecodeLines(bytes);
    return true;
}

bool WordListCsv::Save(const wxString& path, const WordList& list, wxString& error)
{
    TagWriter out(path);
    out.Write(Encode(list));
    if (!out.Commit())
    {
        error = "The file could not be written.";
        return false;
    }
    return true;
}

} // namespace vellomy
