#include "puzzles/TextLines.h"

#include "document/TagWriter.h"
#include "document/Utility.h"
#include "filesafety/FileToRead.h"
#include "filesafety/SaveError.h"

#include <wx/file.h>
#include <wx/log.h>

namespace vellomy
{

TextLines::Decoded TextLines::Decode(const std::string& bytes)
{
    static const std::string ByteOrderMark = "\xEF\xBB\xBF";
    const size_t start =
        bytes.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0 ? ByteOrderMark.size() : 0;
    Decoded text;
    // CR and LF are single bytes in both encodings and never part of a UTF-8 sequence, so the
    // lines can be cut before they are decoded.
    size_t begin = start;
    for (size_t i = start; i <= bytes.size(); ++i)
    {
        const bool atEnd = i == bytes.size();
        if (!atEnd && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        if (atEnd && begin == i)
            break; // the last line ended with its line end
        const std::string line = bytes.substr(begin, i - begin);
        // Checked once: DecodeText would check the bytes again.
        const bool utf8 = Utility::IsUtf8(line);
        if (!utf8)
            text.windows1252.push_back(static_cast<int>(text.lines.size()) + 1);
        text.lines.push_back(utf8 ? wxString::FromUTF8(line.data(), line.size())
                                  : Utility::DecodeText(line));
        if (!atEnd && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    return text;
}

bool TextLines::IsText(const std::string& bytes)
{
    return bytes.find('\0') == std::string::npos;
}

bool TextLines::Load(const FilePath& path, Decoded& text, wxString& error)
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
    if (!IsText(bytes))
    {
        error = "The file is not a word list.";
        return false;
    }
    text = Decode(bytes);
    return true;
}

bool TextLines::Save(const FilePath& path, const std::string& bytes, wxString& error)
{
    wxString why;
    if (TagWriter::WriteFile(path, bytes, why))
        return true;
    error = SaveError::Message("The file could not be written", why);
    return false;
}

} // namespace vellomy
