/*
 * Owns one progress dialog between BeginAttempts and EndAttempts, and shows the left-out words in
 * a separate modal dialog that holds the caller until it is closed.
 */
#include "puzzles/CrosswordDialogReporter.h"

#include "puzzles/CrosswordWarning.h"

#include <wx/app.h>
#include <wx/progdlg.h>

namespace vellomy
{

CrosswordDialogReporter::CrosswordDialogReporter() = default;

// Defined here, where wxProgressDialog is complete, because unique_ptr has to delete it.
CrosswordDialogReporter::~CrosswordDialogReporter() = default;

void CrosswordDialogReporter::BeginAttempts(int maximum)
{
    m_progress = std::make_unique<wxProgressDialog>(
        "Progress...", "Generating Puzzle (this can take up to a minute)...", maximum, nullptr,
        wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    m_progress->SetSize(300, 160);
    m_progress->CentreOnScreen();
}

void CrosswordDialogReporter::Pulse()
{
    // Without a running progress dialog the pulse does nothing.
    if (m_progress)
        m_progress->Pulse();
}

void CrosswordDialogReporter::EndAttempts()
{
    m_progress.reset();
}

void CrosswordDialogReporter::ShowUnplacedWords(const std::map<wxString, wxString>& reasons)
{
    CrosswordWarning dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, reasons);
    dialog.ShowModal();
}

} // namespace vellomy
