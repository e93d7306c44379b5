#pragma once
// The lines of the small text files that hold word lists.
#include <wx/string.h>

#include <string>
#include <vector>

namespace vellomy
{

/// Reading word-list text files as lines; a class without instances.
class TextLines
{
public:
    TextLines() = delete;

    /// Largest file read: far more than any word list.
    static constexpr size_t MaxFileBytes = 8 * 1024 * 1024;

    /// The lines of a file's bytes, which may end in CR LF, LF or CR (the last line needs no
    /// end). Bytes that are valid UTF-8 are read as UTF-8 (a leading byte-order mark dropped),
    /// any others as Windows-1252.
    static std::vector<wxString> Decode(const std::string& bytes);

    /// Reads the lines of the file at `path`; false, with the reason in `error`, when it cannot
    /// be opened (it must be a regular file) or read, or is larger than MaxFileBytes.
    static bool Load(const wxString& path, std::vector<wxString>& lines, wxString& error);

    /// Writes the bytes to `path` through a temporary file that replaces the target only when
    /// every write succeeded; false, with the reason in `error`, otherwise.
    static bool Save(const wxString& path, const std::string& bytes, wxString& error);
};

} // namespace vellomy
