#include "puzzles/TextLines.h"

#include "document/TagWriter.h"
#include "document/Utility.h"
#include "filesafety/FileToRead.h"
#include "filesafety/SaveError.h"

#include <wx/file.h>
#include <wx/log.h>

namespace vellomy
{

namespace
{
// Where the line that starts at `begin` ends: at its CR or LF, or at the end of the bytes.
size_t LineEnd(const std::string& bytes, size_t begin)
{
    const size_t end = bytes.find_first_of("\r\n", begin);
    return end == std::string::npos ? bytes.size() : end;
}

// Where the line after the line end at `end` starts: CR LF is one line end.
size_t NextLine(const std::string& bytes, size_t end)
{
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() &&
        bytes[end + 1] == '\n')
        return end + 2;
    return end + 1;
}
} // namespace

TextLines::Decoded TextLines::Decode(const std::string& bytes, const ReadingProgress& progress)
{
    static const std::string ByteOrderMark = "\xEF\xBB\xBF";
    const size_t start =
        bytes.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0 ? ByteOrderMark.size() : 0;
    // CR and LF are single bytes in both encodings and never part of a UTF-8 sequence, so the
    // lines can be cut before they are decoded. Counted first, so that the list of lines never
    // grows by copying the lines it holds.
    size_t count = 0;
    for (size_t begin = start; begin < bytes.size(); begin = NextLine(bytes, LineEnd(bytes, begin)))
        ++count;
    Decoded text;
    text.lines.reserve(count);
    ProgressStage stage(progress, 0, DecodedPercent, bytes.size());
    std::string line;
    for (size_t begin = start; begin < bytes.size();)
    {
        const size_t end = LineEnd(bytes, begin);
        line.assign(bytes, begin, end - begin);
        // Checked once: DecodeText would check the bytes again.
        const bool utf8 = Utility::IsUtf8(line);
        if (!utf8)
            text.windows1252.push_back(static_cast<int>(text.lines.size()) + 1);
        wxString decoded =
            utf8 ? wxString::FromUTF8(line.data(), line.size()) : Utility::DecodeText(line);
        text.lines.emplace_back().swap(decoded);
        begin = NextLine(bytes, end);
        stage.Step(begin);
    }
    return text;
}

bool TextLines::IsText(const std::string& bytes)
{
    return bytes.find('\0') == std::string::npos;
}

bool TextLines::Load(const FilePath& path, Decoded& text, wxString& error,
                     const ReadingProgress& progress)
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
    text = Decode(bytes, progress);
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
