// The word operations of spelling checks on a text box's control.
#include "textbox/CustomRichTextCtrl.h"

#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"

#include <wx/intl.h>

namespace vellomy
{

const wxString& CustomRichTextCtrl::GetText()
{
    // One character per text position, so that a word found in the text is replaced where it
    // stands: a picture takes a position but has no text, and stands here as a blank.
    wxString& text = m_spellingText;
    text.clear();
    bool first = true;
    for (const wxRichTextObject* child : GetBuffer().GetChildren())
    {
        const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(child);
        if (!paragraph)
            continue;
        if (!first)
            text += wxT('\n');
        first = false;
        for (const wxRichTextObject* object : paragraph->GetChildren())
        {
            if (const auto* run = dynamic_cast<const wxRichTextPlainText*>(object))
                text += run->GetText();
            else
                text += wxString(wxT(' '), object->GetRange().GetLength());
        }
    }
    return text;
}

bool CustomRichTextCtrl::ReplaceText(const std::vector<TextSpan>& spans,
                                     const wxString& replacement)
{
    if (spans.empty())
        return true;
    // One step: every span is replaced, or none when the box has no room for all of them.
    BeginBatchUndo(_("Replace"));
    // Back to front, so that the spans still to be replaced keep their positions.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span)
    {
        SetSelection(span->start, span->start + span->length);
        wxTextAttrEx style;
        GetStyleForRange(GetSelectionRange(), style);
        BeginStyle(style);
        WriteText(replacement);
        EndStyle();
    }
    return EndBatchUndo();
}

} // namespace vellomy
