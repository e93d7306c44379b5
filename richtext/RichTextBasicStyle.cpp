#include "richtext/RichTextBasicStyle.h"

namespace vellomy
{

wxTextAttrEx RichTextControlBasicStyle()
{
    wxTextAttrEx style;
    style.SetTextColour(*wxBLACK);
    style.SetFont(RichTextFont(12, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                               RichTextFont::NormalCode, false, wxT("Times New Roman")),
                  RT_ATTR_FONT);
    style.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
    style.SetParagraphSpacingAfter(0);
    style.SetParagraphSpacingBefore(0);
    style.SetLineSpacing(10);
    return style;
}

} // namespace vellomy
