#pragma once
// The lines of the small text files that hold word lists.
#include "filesafety/FilePath.h"
#include "filesafety/FileStamp.h"
#include "puzzles/ReadingProgress.h"

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellomy
{

/// Reading word-list text files as lines; a class without instances.
class TextLines
{
public:
    TextLines() = delete;

    /// Largest list a file holds, far more than any word list: a list read from a file of this
    /// size saves within MaxFileBytes, so that it opens again.
    static constexpr size_t ListBytes = 8 * 1024 * 1024;
    /// Largest file read: ListBytes, and room for the quotes, commas and line ends that saving
    /// adds to the 60 rows of a list (at most 7 bytes a row).
    static constexpr size_t MaxFileBytes = ListBytes + 1024;

    /// The lines of a file as read. A line is kept as the bytes it has in the file and read as
    /// text when it is asked for: a list of millions of lines costs what its bytes cost.
    class Decoded
    {
    public:
        Decoded() = default;
        /// Lines as text, each kept as UTF-8.
        explicit Decoded(const std::vector<wxString>& lines);

        size_t LineCount() const { return m_lines.size(); }
        /// The line at `index` (from 0) as text.
        wxString Line(size_t index) const;
        /// Every line as text.
        std::vector<wxString> Lines() const;
        /// The bytes of the line at `index` as the file holds them. Quotes, commas and white
        /// space are the same bytes in both encodings a line is read in, and no byte of a
        /// character beyond them is one of these.
        std::string_view LineBytes(size_t index) const
        {
            return std::string_view(m_bytes).substr(m_lines[index].begin, m_lines[index].length);
        }
        /// The lines (counted from 1) that are not UTF-8 and are read as Windows-1252.
        const std::vector<int>& Windows1252() const { return m_windows1252; }

    private:
        friend class TextLines;

        struct Span
        {
            uint32_t begin;
            uint32_t length;
        };

        std::string m_bytes;
        std::vector<Span> m_lines;
        std::vector<int> m_windows1252;
    };

    /// The lines of a file's bytes, which may end in CR LF, LF or CR (the last line needs no
    /// end), a leading byte-order mark dropped. Each line is read on its own: as UTF-8 when it
    /// is valid UTF-8, else as Windows-1252, so that one stray byte changes no other line.
    /// Tells `progress` the percents up to DecodedPercent as it goes.
    static Decoded Decode(std::string bytes, const ReadingProgress& progress = {});
    /// The part of a word list's reading that decoding its lines takes, in percent.
    static constexpr int DecodedPercent = 60;

    /// Whether the bytes can be a word list: text holds no NUL byte, which every picture and
    /// program does.
    static bool IsText(const std::string& bytes);

    /// Reads the lines of the file at `path`; false, with the reason in `error`, when it cannot
    /// be opened (it must be a regular file) or read, is larger than MaxFileBytes or is not text
    /// (the reason then names the first line that holds a NUL byte).
    static bool Load(const FilePath& path, Decoded& text, wxString& error,
                     const ReadingProgress& progress = {});

    /// Writes the bytes to `path` through a temporary file that replaces the target only when
    /// every write succeeded, and only while the file there is as `expected`; false, with the
    /// reason in `error`, otherwise, and where the file was not as expected, how it differed in
    /// `conflict` (nothing was written).
    static bool Save(const FilePath& path, const ExpectedFile& expected, const std::string& bytes,
                     wxString& error, FileStamp::Change& conflict);
};

} // namespace vellomy
