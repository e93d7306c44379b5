#pragma once
// What the main window wires up for text boxes: the reader's kind, the page view's hooks and the
// spelling checks of one box and of a whole document.
#include "document/Document.h"
#include "document/QuestionFactory.h"
#include "document/TextObject.h"
#include "view/Viewer.h"

#include <memory>

namespace vellomy
{

/// A new text box (`Label`) on a new editing control of `size` (page units) under `view`.
std::unique_ptr<TextObject> MakeTextBox(wxWindow* view, const wxSize& size);

/// Lets the document reader make text boxes (kind 5) on controls under `view` (100 x 30 until
/// read). After the view is gone the reader gets no text boxes.
void RegisterTextBoxKinds(QuestionFactory& factory, wxWindow* view);

/// Fills the page view's text-box hooks: new boxes of the text tool and the spelling check of the
/// selected box.
void SetTextBoxHooks(ViewerHooks& hooks);

/// Checks one text box with a speller of its own; false when the speller could not be made (the
/// user is told) or the user stopped the check.
bool CheckTextBoxSpelling(TextObject& box);

/// The Spelling command: checks every text box of the document with one speller and, when the
/// check ran to its end, says "Spell check complete.". When the speller cannot be made the user is
/// told and nothing is checked. Answers whether the check ran to its end.
bool CheckDocumentSpelling(Document& document);

} // namespace vellomy
