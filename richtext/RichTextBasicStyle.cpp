/*
 * Gives text boxes their starting font and style, both taking the face from one constant so that
 * the two cannot name different faces.
 */
#include "richtext/RichTextBasicStyle.h"

namespace vellomy
{

const wxChar* const RichTextDefaultFaceName = wxT("Times New Roman");

::wxFont RichTextDefaultFont(int pointSize)
{
    return ::wxFont(
        wxFontInfo(pointSize).Family(wxFONTFAMILY_ROMAN).FaceName(RichTextDefaultFaceName));
}

wxTextAttrEx RichTextControlBasicStyle()
{
    wxTextAttrEx style;
    style.SetTextColour(*wxBLACK);
    style.SetFont(RichTextFont(12, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                               RichTextFont::NormalCode, false, RichTextDefaultFaceName),
                  RT_ATTR_FONT);
    style.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
    style.SetParagraphSpacingAfter(0);
    style.SetParagraphSpacingBefore(0);
    // Line spacing counts in tenths of a line, so 10 is single spacing and 15 would be one and a
    // half.
    style.SetLineSpacing(10);
    return style;
}

} // namespace vellomy
