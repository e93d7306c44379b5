// The Edit menu of the main window: Undo, Redo and Page Setup.
#include "app/MainFrame.h"

#include "app/KVStatusBar.h"
#include "app/PageSetup.h"
#include "document/Document.h"
#include "view/Viewer.h"

#include <optional>

#include <wx/dcclient.h>

namespace vellomy
{

void MainFrame::ShowRestoredSnapshot()
{
    m_statusBar->SetNumPages(m_document->GetNumPages());
    m_viewer->SetDocument(m_document.get());
    // Whatever was typed before the restore is recorded or gone with it.
    m_typingUnrecorded = false;
    ShowSaveState(MatchesFile());
}

void MainFrame::OnUndo(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document || !m_viewer || !m_statusBar)
        return;
    CheckpointTyping();
    const int target = m_document->GetHistoryIndex() - 1;
    if (target < 0)
        return;
    m_document->SetAllLabelsEditState(false);
    m_document->Restore(target, true);
    ShowRestoredSnapshot();
    Refresh(true);
}

void MainFrame::OnRedo(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document || !m_viewer || !m_statusBar)
        return;
    // Typing not yet recorded is newer than any redo step: recorded, it ends the redo branch,
    // so that Redo never replaces it.
    CheckpointTyping();
    const int target = m_document->GetHistoryIndex() + 1;
    if (target >= m_document->GetHistorySize())
        return;
    m_document->SetAllLabelsEditState(false);
    m_document->Restore(target, false);
    ShowRestoredSnapshot();
}

// Page Setup.

void MainFrame::OnSetMargin(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document || !m_viewer)
        return;
    const wxSize ppi = wxClientDC(this).GetPPI();
    if (const std::optional<PageSettings> settings =
            PageSetup::Ask(this, PageSetup::Read(*m_document), ppi, m_document->GetMaxMargin()))
    {
        PageSetup::Apply(*m_document, *settings);
        MarkUnsaved();
        m_viewer->SetDocument(m_document.get());
        Refresh(true);
    }
}

} // namespace vellomy
