#include "puzzles/TextLines.h"

#include "document/TagWriter.h"
#include "document/Utility.h"
#include "filesafety/FileToRead.h"
#include "filesafety/SaveError.h"

#include <wx/file.h>
#include <wx/log.h>

#include <algorithm>
#include <cerrno>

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

// The number (from 1) of the line that holds the byte at `at`, which ends no line.
int LineOf(const std::string& bytes, size_t at)
{
    int line = 1;
    for (size_t end = LineEnd(bytes, 0); end < at; end = LineEnd(bytes, NextLine(bytes, end)))
        ++line;
    return line;
}
} // namespace

TextLines::Decoded::Decoded(const std::vector<wxString>& lines)
{
    std::string bytes;
    for (const wxString& line : lines)
        bytes += line.utf8_string() + "\n";
    *this = Decode(bytes);
}

wxString TextLines::Decoded::Line(size_t index) const
{
    const std::string_view bytes = LineBytes(index);
    wxString line;
    if (std::binary_search(m_windows1252.begin(), m_windows1252.end(), static_cast<int>(index) + 1))
    {
        wxString decoded = Utility::DecodeText(std::string(bytes));
        line.swap(decoded);
    }
    else
        Utility::DecodeUtf8(bytes.data(), bytes.size(), line);
    return line;
}

std::vector<wxString> TextLines::Decoded::Lines() const
{
    std::vector<wxString> lines(m_lines.size());
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        wxString line = Line(i);
        lines[i].swap(line);
    }
    return lines;
}

TextLines::Decoded TextLines::Decode(std::string bytes, const ReadingProgress& progress)
{
    static const std::string ByteOrderMark = "\xEF\xBB\xBF";
    Decoded text;
    text.m_bytes.swap(bytes);
    const std::string& all = text.m_bytes;
    const size_t start =
        all.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0 ? ByteOrderMark.size() : 0;
    // CR and LF are single bytes in both encodings and never part of a UTF-8 sequence, so the
    // lines can be cut before they are decoded. Counted first, so that the list of lines never
    // grows by copying.
    size_t count = 0;
    for (size_t begin = start; begin < all.size(); begin = NextLine(all, LineEnd(all, begin)))
        ++count;
    text.m_lines.reserve(count);
    ProgressStage stage(progress, 0, DecodedPercent, all.size());
    for (size_t begin = start; begin < all.size();)
    {
        const size_t end = LineEnd(all, begin);
        text.m_lines.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(end - begin)});
        // Checked once here: the line is read as what it is when it is asked for.
        if (!Utility::IsUtf8(all.data() + begin, end - begin))
            text.m_windows1252.push_back(static_cast<int>(text.m_lines.size()));
        begin = NextLine(all, end);
        stage.Step(begin);
    }
    return text;
}

namespace
{
wxString CannotReadMessage(const FilePath& path)
{
    // A read cut short without an error: the file grew shorter while it was read.
    const wxString why = errno ? wxSysErrorMsgStr(errno) : wxString("it was shortened meanwhile");
    return wxString::Format("The file \"%s\" could not be read: %s. Try again, or choose "
                            "another file.",
                            path.InWords(), why);
}
} // namespace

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
    errno = 0;
    const wxFileOffset length = file.Length();
    if (length < 0)
    {
        error = CannotReadMessage(path);
        return false;
    }
    if (static_cast<unsigned long long>(length) > MaxFileBytes)
    {
        error = wxString::Format("The file \"%s\" is too large to be a word list: a word list "
                                 "file holds at most %zu MB. Choose another file, or split the "
                                 "list into smaller files.",
                                 path.InWords(), ListBytes / (1024 * 1024));
        return false;
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0 && file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    {
        error = CannotReadMessage(path);
        return false;
    }
    if (!IsText(bytes))
    {
        error = wxString::Format("The file \"%s\" is not a word list: line %d holds the control "
                                 "character NUL, which no text holds. Choose a word list saved as "
                                 "text, such as a CSV file, or save it as one in the program that "
                                 "made it.",
                                 path.InWords(), LineOf(bytes, bytes.find('\0')));
        return false;
    }
    text = Decode(std::move(bytes), progress);
    return true;
}

bool TextLines::Save(const FilePath& path, const ExpectedFile& expected, const std::string& bytes,
                     wxString& error, FileStamp::Change& conflict)
{
    wxString why;
    if (TagWriter::WriteFile(path, expected, bytes, why, conflict))
        return true;
    error =
        SaveError::Message("The file could not be written", why, "save it again in another folder");
    return false;
}

} // namespace vellomy
