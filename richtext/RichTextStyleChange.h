// The steps that every change of style over a range of the paragraph layout box takes: the
// paragraphs it touches, the copy it changes when the change can be undone, and the undo action.
#pragma once

#include "richtext/wxRichTextObject.h"
#include "richtext/wxRichTextRange.h"

#include <wx/string.h>

#include <memory>
#include <vector>

namespace vellomy
{

class wxRichTextAction;
class wxRichTextCtrl;
class wxRichTextParagraph;
class wxRichTextParagraphLayoutBox;

/// An undoable change of style when the box is a control's buffer and undo is asked for.
std::unique_ptr<wxRichTextAction> MakeStyleAction(wxRichTextParagraphLayoutBox& box, int flags,
                                                  const wxString& name,
                                                  const wxRichTextRange& range);

/// The paragraph to change: itself without an action, else a copy that the action holds.
wxRichTextParagraph* TargetFor(wxRichTextParagraph* paragraph, wxRichTextAction* action);

/// The paragraphs among the children that overlap the range, in order.
std::vector<wxRichTextParagraph*> ParagraphsOverlapping(const wxRichTextObjectList& children,
                                                        const wxRichTextRange& range,
                                                        bool skipEmpty);

/// Hands the action, when there is one, to the buffer it was made for (MakeStyleAction), which
/// makes it and keeps it for undo.
void SubmitIfAny(std::unique_ptr<wxRichTextAction> action, wxRichTextParagraphLayoutBox& box);

} // namespace vellomy
