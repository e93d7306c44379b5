#pragma once
// What the page view needs of the main window. The main window implements it and hands itself to
// the view; tests hand a stand-in that takes real checkpoints.
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace vellomy
{

/// The main window's services to the page view: checkpoints, changes outside them, the
/// status-bar size and the toolbar's text format.
class MainFrameServices
{
public:
    virtual ~MainFrameServices() = default;

    /// The undo checkpoint after an edit: snapshot (DocumentBase::Log), layout (every cell is
    /// rebuilt), document unsaved, Save enabled, the view refreshed. Nothing without a document.
    virtual void UpdateViewAndCreateBackup() = 0;
    /// A change outside the snapshots (a shape's or line's format, colours, a puzzle's options):
    /// with a document open, it is marked unsaved, so Save responds, and stays so through undo.
    virtual void MarkUnsaved() = 0;
    /// Text was typed since the last checkpoint: the document is unsaved, Undo can take the
    /// typing back, and Redo no longer responds, as the typing ends the redo branch. The next
    /// checkpoint records the typing.
    virtual void TextTyped() = 0;
    /// A text box's own Undo or Redo (its keys) changed its text: the document is saved again
    /// when every box is back to what the step it stands at holds, and that step was saved.
    virtual void TextUndone() { TextTyped(); }
    /// Shows the size (page units) of the object being selected, moved or resized.
    virtual void SetObjectInfo(const wxPoint& position, const wxSize& size) = 0;
    /// Shows that no object is selected: no size.
    virtual void ClearObjectInfo() {}
    /// Sets the toolbar's text-format controls from a text box's format-state string.
    virtual void SetFormatButtonsState(const wxString& state) = 0;
    /// The text that the toolbar's last choice was made for is no longer the text worked on
    /// (the caret moved, or another box or none is edited): no later report keeps that choice.
    virtual void EndFormatPauses() {}
    /// The colour of the toolbar's text-colour drop-down (black when there is none).
    virtual wxColour GetTextColour() = 0;

    // The toolbar's format for typed text, which a text box's control asks for at every key. A
    // window without a toolbar types 12-point roman text without styles.

    /// The font chosen on the toolbar: face, size, bold, italic and underline.
    virtual wxFont GetChosenFont() const
    {
        return wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    }
    virtual bool GetBoldState() const { return false; }
    virtual bool GetItalicState() const { return false; }
    virtual bool GetUnderlineState() const { return false; }
};

} // namespace vellomy
