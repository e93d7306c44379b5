/*
 * Connects text boxes to the document reader and the page view, and runs their spelling checks.
 * Each check makes its own Speller on the stack, which lives until the check returns, so the
 * pointer handed on stays valid throughout.
 */
#include "textbox/TextBoxKinds.h"

#include "textbox/CustomRichTextCtrl.h"
#include "textbox/Label.h"
#include "textbox/Speller.h"

#include <wx/msgdlg.h>
#include <wx/weakref.h>

namespace vellomy
{

namespace
{

// The argument that every text box's control is made with.
constexpr int ControlStyle = 106;

} // namespace

std::unique_ptr<TextObject> MakeTextBox(wxWindow* view, const wxSize& size)
{
    if (!view)
        return nullptr;
    return std::make_unique<Label>(new CustomRichTextCtrl(view, size, ControlStyle));
}

void RegisterTextBoxKinds(QuestionFactory& factory, wxWindow* view)
{
    // The factory may outlive the window: the weak reference turns null when the window is
    // destroyed, and MakeTextBox then answers null.
    wxWeakRef<wxWindow> parent(view);
    factory.Register(QuestionType::Label,
                     [parent]() -> std::unique_ptr<Question>
                     { return MakeTextBox(parent.get(), wxSize(100, 30)); });
}

void SetTextBoxHooks(ViewerHooks& hooks)
{
    hooks.createTextBox = &MakeTextBox;
    hooks.checkSpelling = &CheckTextBoxSpelling;
}

bool CheckTextBoxSpelling(TextObject& box)
{
    Speller speller;
    if (!speller.ReportError(nullptr))
        return false;
    // Both start empty on each call, so Ignore All and Replace All answers last for this one
    // check.
    std::set<wxString> ignoreAll;
    std::map<wxString, wxString> replaceAll;
    return box.CheckSpelling(speller.Get(), ignoreAll, replaceAll);
}

bool CheckDocumentSpelling(Document& document)
{
    Speller speller;
    if (!speller.ReportError(nullptr))
        return false;
    // A check that did not run to its end returns before the completion message.
    if (!document.CheckSpelling(speller.Get()))
        return false;
    wxMessageBox("Spell check complete.", "Spell Checker", wxOK | wxCENTRE);
    return true;
}

} // namespace vellomy
