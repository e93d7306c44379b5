// The page view's commands: arrow-key nudges, removal, stacking order and the format commands
// of the context menus.
#include "document/DocumentBase.h"
#include "document/Puzzle.h"
#include "document/TextObject.h"
#include "view/MainFrameServices.h"
#include "view/MessageBox.h"
#include "view/PictureExport.h"
#include "view/RotateCtrl.h"
#include "view/SharedColourDialog.h"
#include "view/ViewCommandIds.h"
#include "view/Viewer.h"

#include <wx/msgdlg.h>

namespace vellomy
{

void Viewer::MarkChanged()
{
    m_document->SetIsSaved(false);
    m_frame.MarkUnsaved();
}

namespace
{
bool IsNudgeKey(int keyCode)
{
    return keyCode == WXK_LEFT || keyCode == WXK_RIGHT || keyCode == WXK_UP || keyCode == WXK_DOWN;
}
} // namespace

bool Viewer::MoveObject(int keyCode, Question* object)
{
    switch (keyCode)
    {
    case WXK_LEFT:
        object->SetX(object->GetX() - 2);
        return true;
    case WXK_RIGHT:
        object->SetX(object->GetX() + 2);
        return true;
    case WXK_UP:
        object->SetY(object->GetY() - 2);
        return true;
    case WXK_DOWN:
        object->SetY(object->GetY() + 2);
        return true;
    default:
        return false;
    }
}

void Viewer::HandleKeyDown(wxKeyEvent& event)
{
    // Keys that reach the view do nothing else: the event is not passed on, so that the scrolled
    // window does not scroll. F10 goes on to the window, which opens its menus with it here.
    const int key = event.GetKeyCode();
    if (key == WXK_F10)
    {
        event.Skip();
        return;
    }
    if (!IsNudgeKey(key))
        return;
    // Typing not yet recorded becomes an undo step of its own, or the next Undo would only
    // record it and seem to do nothing.
    TextCheckpoint();
    PruneGroup();
    if (m_group.size() > 1 && m_groupSelected && m_document)
    {
        bool moved = false;
        for (Question* member : m_group)
            moved = MoveObject(key, member) || moved;
        if (moved)
            Checkpoint();
    }
    else if (m_document && GetSelectedCellOnPage())
    {
        if (MoveObject(key, m_selected))
            Checkpoint();
    }
}

bool Viewer::DeleteKeyApplies() const
{
    return FindFocus() == this;
}

void Viewer::DeleteGroup(wxCommandEvent& event)
{
    if (event.GetId() == IdDeleteKey && !DeleteKeyApplies())
    {
        // The key belongs to the focused text box: let it delete text there.
        event.Skip();
        return;
    }
    if (!m_document || !GetSelectedCellOnPage())
        return;
    TextCheckpoint();
    Question* object = m_selected;
    if (TextObject* text = AsText(object))
        text->HideRichTextCtrl(true);
    // Deselected first, so that Undo brings it back unmarked, as nothing is selected then.
    SetObjectSelected(object, false);
    m_document->RemoveQuestion(object);
    ClearSelection(false);
    Checkpoint();
    CompleteRefresh();
}

void Viewer::OnSendBack(wxCommandEvent&)
{
    if (!m_document || !GetSelectedCellOnPage())
        return;
    TextCheckpoint();
    Question* object = m_selected;
    if (TextObject* text = AsText(object))
        text->SetEditState(false);
    m_document->ReorderQuestions(object, 1);
    FinishEdit();
    CompleteRefresh();
}

void Viewer::OnBringForward(wxCommandEvent&)
{
    if (!m_document || !GetSelectedCellOnPage())
        return;
    TextCheckpoint();
    Question* object = m_selected;
    m_document->ReorderQuestions(object, m_document->GetNumCells());
    if (object->GetQuestionType() == QuestionType::Label)
        if (TextObject* text = AsText(object))
            text->SetEditState(false);
    FinishEdit();
    CompleteRefresh();
}

Puzzle* Viewer::SelectedPuzzle(QuestionType kind) const
{
    if (!GetSelectedCellOnPage() || m_selected->GetQuestionType() != kind)
        return nullptr;
    return dynamic_cast<Puzzle*>(m_selected);
}

void Viewer::OnPuzzleShadow(wxCommandEvent&)
{
    Puzzle* puzzle = SelectedPuzzle(QuestionType::CrosswordPuzzle);
    if (!puzzle)
        return;
    const bool shadow = !puzzle->GetIsShadow();
    puzzle->SetIsShadow(shadow);
    m_menus.SetShadowCheck(shadow);
    CompleteRefresh();
    MarkChanged();
}

void Viewer::OnRotateObject(wxCommandEvent&)
{
    if (!GetSelectedCellOnPage() || !m_selected->CanRotate())
        return;
    if (TextObject* text = AsText(m_selected))
        text->SetEditState(false);
    m_rotationPreview = true;
    m_previewAngle = m_selected->GetRotationAngle();
    Refresh(true);
    {
        RotateCtrl dialog(this, [this](double angle) { SetObjectRotation(angle); });
        dialog.SetRotation(m_previewAngle);
        dialog.ShowModal();
    }
    // However the dialog ended, the preview ends with it.
    if (m_rotationPreview)
    {
        m_rotationPreview = false;
        m_previewAngle = 0;
        CompleteRefresh();
    }
}

void Viewer::OnSolvePuzzle(wxCommandEvent&)
{
    if (!GetSelectedCellOnPage())
        return;
    m_selected->SetShowAnswer(!m_selected->GetShowAnswer());
    CompleteRefresh();
}

void Viewer::EditPuzzleOptions(QuestionType kind)
{
    Puzzle* puzzle = SelectedPuzzle(kind);
    if (!puzzle || !m_hooks.editPuzzleOptions || !m_hooks.editPuzzleOptions(this, *puzzle))
        return;
    CompleteRefresh();
    MarkChanged();
}

void Viewer::OnCrosswordOptions(wxCommandEvent&)
{
    EditPuzzleOptions(QuestionType::CrosswordPuzzle);
}

void Viewer::OnWordSearchOptions(wxCommandEvent&)
{
    EditPuzzleOptions(QuestionType::WordSearch);
}

void Viewer::GrabColor(wxCommandEvent&)
{
    if (!GetSelectedCellOnPage())
        return;
    wxColour colour;
    if (!SharedColourDialog::Choose(colour))
        return;
    m_selected->Question::SetColour(colour);
    CompleteRefresh();
    MarkChanged();
}

void Viewer::OnSaveCWAsPicture(wxCommandEvent&)
{
    if (!GetSelectedCellOnPage())
        return;
    PictureExport::Run(this, *m_selected);
}

void Viewer::OnCheckSpelling(wxCommandEvent&)
{
    if (!m_document || !GetSelectedCellOnPage() || !m_hooks.checkSpelling)
        return;
    TextObject* text = AsText(m_selected);
    if (text && m_hooks.checkSpelling(*text))
        MessageBox::Show("Spell check complete.", "Message", wxOK, this);
}

} // namespace vellomy
