#include "puzzles/WordListCsv.h"

#include "document/Utility.h"
#include "puzzles/TextLines.h"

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

bool WordListCsv::Load(const wxString& path, std::vector<wxString>& lines, wxString& error)
{
    return TextLines::Load(path, lines, error);
}

bool WordListCsv::Save(const wxString& path, const WordList& list, wxString& error)
{
    return TextLines::Save(path, Encode(list), error);
}

} // namespace vellomy
