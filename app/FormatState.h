#pragma once
#include <wx/string.h>

#include <optional>

namespace vellomy
{

/// The format at a text box's caret, as its format-state string tells the main window:
/// "b"/"p", "i"/"p", "u"/"p", "t"/"d"/"p", the point size in at least two digits, the colour
/// string, then optionally the byte 0x19 and the font face.
struct FormatState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    char script = 'p'; ///< 't' superscript, 'd' subscript, 'p' neither
    wxString size;     ///< the text for the size box, without a leading "0"
    wxString colour;   ///< a colour-database name or "rgb(r, g, b)"; may be empty
    wxString face;     ///< empty when the string names none

    /// Reads a format-state string. A size of more than two digits is read whole (a colour string
    /// never starts with a digit). Nothing for a string too short to hold the fixed positions.
    static std::optional<FormatState> Parse(const wxString& state);

    /// The point size that a size box's text asks for: a whole number in base 10, kept within
    /// RichTextFont's MinPointSize and MaxPointSize; nothing when the text is not a whole number.
    static std::optional<int> PointSizeFromText(const wxString& text);
};

} // namespace vellomy
