/*
 * Reads two kinds of text into format values: the caret's state string, cut up by position from
 * the front, and a size box's text, turned into a bounded number.
 */
#include "app/FormatState.h"

#include "richtext/RichTextFont.h"

#include <wx/wxcrt.h>

#include <algorithm>

namespace vellomy
{

std::optional<FormatState> FormatState::Parse(const wxString& state)
{
    if (state.length() < 6)
        return std::nullopt;
    FormatState format;
    format.bold = state[0] == 'b';
    format.italic = state[1] == 'i';
    format.underline = state[2] == 'u';
    format.script = state[3] == 't' || state[3] == 'd' ? static_cast<char>(state[3]) : 'p';

    // Takes the whole run of digits: in "bpup120red" it ends at 7, so the size is "120" and the
    // colour starts at "red".
    size_t end = 4;
    while (end < state.length() && wxIsdigit(state[end]))
        ++end;
    if (end < 6)
        end = 6; // the two fixed positions, whatever they hold
    format.size = state.Mid(4, end - 4);
    // "08" becomes "8" and "00" becomes "0"; "012" stays.
    if (format.size.length() == 2 && format.size[0] == '0')
        format.size = format.size.Mid(1);

    const wxString rest = state.Mid(end);
    const int separator = rest.Find(wxUniChar(0x19));
    if (separator == wxNOT_FOUND)
    {
        format.colour = rest;
    }
    else
    {
        format.colour = rest.Left(separator);
        format.face = rest.Mid(separator + 1);
    }
    return format;
}

std::optional<int> FormatState::PointSizeFromText(const wxString& text)
{
    long size = 0;
    if (!text.ToLong(&size, 10))
        return std::nullopt;
    // Clamped while still a long, so the cast to int cannot overflow.
    return static_cast<int>(
        std::clamp<long>(size, RichTextFont::MinPointSize, RichTextFont::MaxPointSize));
}

} // namespace vellomy
