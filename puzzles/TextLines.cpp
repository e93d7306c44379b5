#include "puzzles/TextLines.h"

#include "document/FileToRead.h"
#include "document/SaveError.h"
#include "document/TagWriter.h"
#include "document/Utility.h"

#include <wx/file.h>
#include <wx/log.h>

namespace vellomy
{

std::vector<wxString> TextLines::Decode(const std::string& bytes)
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

bool TextLines::Load(const wxString& path, std::vector<wxString>& lines, wxString& error)
{
    wxLogNull quiet; // the caller tells the user
    wxFile file;
    wxString why;
    if (!FileToRead::Open(path, file, &why))
    {
        error = FileToRead::CannotOpenMessage(path, why);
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
    lines = Decode(bytes);
    return true;
}

bool TextLines::Save(const wxString& path, const std::string& bytes, wxString& error)
{
    wxString why;
    if (TagWriter::WriteFile(path, bytes, why))
        return true;
    error = SaveError::Message("The file could not be written", why);
    return false;
}

} // namespace vellomy
