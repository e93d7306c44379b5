#pragma once
// The ".wsdesign" shape file: 900 little-endian 32-bit flags, row by row, no header.
#include "filesafety/FilePath.h"
#include "filesafety/FileStamp.h"

#include <wx/string.h>

#include <string>
#include <vector>

namespace vellomy
{

/// Reads and writes word search shapes (30 x 30 boxes, index row * 30 + column).
class WordSearchDesignFile
{
public:
    static constexpr int Boxes = 900;

    /// The file's bytes for the shape: 1 for a filled box, 0 for an empty one.
    static std::string Encode(const std::vector<bool>& boxes);
    /// Sets box k from value k of the bytes (nonzero is filled). Boxes the bytes do not reach
    /// keep their state, values past the 900th and a last incomplete value are ignored.
    static void Decode(const std::string& bytes, std::vector<bool>& boxes);

    /// Writes the shape to the path; false when the file cannot be written, with the reason in
    /// `why` when the system gave one.
    static bool Save(const FilePath& path, const ExpectedFile& expected,
                     const std::vector<bool>& boxes, wxString& why, FileStamp::Change& conflict);
    /// Applies the file at the path to the boxes; false (boxes untouched) when it cannot be
    /// opened (it must be a regular file) or read, with what the user is told in `error`.
    static bool Load(const FilePath& path, std::vector<bool>& boxes, wxString* error = nullptr);
};

} // namespace vellomy
