// The steps that every change of style over a range of the paragraph layout box takes.
#include "richtext/RichTextStyleChange.h"

#include "richtext/wxRichTextAction.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextParagraph.h"

namespace vellomy
{

std::unique_ptr<wxRichTextAction> MakeStyleAction(wxRichTextParagraphLayoutBox& box, int flags,
                                                  const wxString& name,
                                                  const wxRichTextRange& range)
{
    wxRichTextCtrl* ctrl = box.GetRichTextCtrl();
    auto* buffer = dynamic_cast<wxRichTextBuffer*>(&box);
    if (!ctrl || !buffer || !(flags & RT_SETSTYLE_WITH_UNDO))
        return nullptr;
    auto action = std::make_unique<wxRichTextAction>(nullptr, name, wxRICHTEXT_CHANGE_STYLE, buffer,
                                                     ctrl, false);
    action->SetRange(range);
    action->SetPosition(ctrl->GetCaretPosition());
    return action;
}

// With an action the change is made on a copy (new paragraphs) beside an untouched copy (old
// paragraphs); without one, on the paragraph itself.
wxRichTextParagraph* TargetFor(wxRichTextParagraph* paragraph, wxRichTextAction* action)
{
    if (!action)
        return paragraph;
    auto* target = static_cast<wxRichTextParagraph*>(paragraph->Clone());
    action->GetNewParagraphs().AppendChild(target);
    action->GetOldParagraphs().AppendChild(paragraph->Clone());
    return target;
}

// The paragraphs among the children that overlap the range, in order (ranges rise, so the first
// paragraph past the range ends the search); empty ones are passed over first when asked.
std::vector<wxRichTextParagraph*> ParagraphsOverlapping(const wxRichTextObjectList& children,
                                                        const wxRichTextRange& range,
                                                        bool skipEmpty)
{
    std::vector<wxRichTextParagraph*> found;
    for (wxRichTextObject* child : children)
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (!paragraph || (skipEmpty && paragraph->GetChildCount() == 0))
            continue;
        if (paragraph->GetRange().GetStart() > range.GetEnd())
            break;
        if (paragraph->GetRange().GetEnd() < range.GetStart())
            continue;
        found.push_back(paragraph);
    }
    return found;
}

void SubmitIfAny(std::unique_ptr<wxRichTextAction> action, wxRichTextParagraphLayoutBox& box)
{
    if (auto* buffer = dynamic_cast<wxRichTextBuffer*>(&box); action && buffer)
        buffer->SubmitAction(action.release());
}

} // namespace vellomy
