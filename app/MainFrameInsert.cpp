// The Insert menu and the drawing tools of the main window: pictures from a file and from the
// internet, text boxes, lines and shapes, and pages.
#include "app/MainFrame.h"

#include "app/FileDialogs.h"
#include "app/KVStatusBar.h"
#include "app/PictureFile.h"
#include "app/internetimage.h"
#include "document/Document.h"
#include "document/ImageWrap.h"
#include "document/Shapes.h"
#include "view/MessageBox.h"
#include "view/Viewer.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace vellomy
{

namespace
{

/// The picture for `loaded`, or null when it came out empty (too large to hold).
std::unique_ptr<Image> MakePicture(const wxImage& loaded)
{
    auto picture = std::make_unique<Image>(loaded);
    if (picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return nullptr;
    return picture;
}

} // namespace

// Pictures.

void MainFrame::PlacePicture(std::unique_ptr<Image> picture)
{
    picture->SetPosition(m_document->GetMargin().first, 120);
    picture->SetPageOn(m_viewer->GetActivePageNumber());
    if (m_document->Add(std::move(picture)))
        UpdateViewAndCreateBackup();
    else
        MessageBox::Show(DocumentBase::TooManyObjectsMessage, "Message");
}

void MainFrame::OnInsertInternetImage(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document || !m_viewer)
        return;
    InternetImage search(this, wxID_ANY, _("Image Search"), wxDefaultPosition, wxSize(800, 600),
                         wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    if (search.ShowModal() != wxID_OK)
        return;
    wxImage loaded;
    std::unique_ptr<Image> picture;
    if (search.DownloadChosenPicture(loaded))
        picture = MakePicture(loaded);
    if (!picture)
    {
        wxMessageBox("Unable to download image.", "Error.", wxOK | wxCENTRE);
        return;
    }
    CheckpointTyping();
    PlacePicture(std::move(picture));
}

void MainFrame::OnInsertImage(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document || !m_viewer)
        return;
    const wxString folder = GetPictureFolder();
    m_document->SetAllLabelsEditState(false);
    const wxString path = FileDialogs::PromptForPicture(this, folder);
    if (path.empty())
        return;
    m_pictureFolder = wxFileName(path).GetPath();
    CheckpointTyping();

    wxImage loaded;
    std::unique_ptr<Image> picture;
    if (PictureFile::Load(path, loaded) == PictureFile::Result::Loaded)
        picture = MakePicture(loaded);
    // A file that does not decode, or a picture too large to hold, adds nothing.
    if (picture)
        PlacePicture(std::move(picture));
    else
        wxMessageBox(PictureFile::NotSupportedMessage, "Error", wxOK | wxCENTRE);
    m_viewer->Scroll(0, 0);
}

// Drawing tools.

void MainFrame::OnInsertText(wxCommandEvent&)
{
    OnToolClick();
    if (m_document)
        m_viewer->EnablePlacingText(true);
}

void MainFrame::OnInsertLine(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    m_viewer->EnableLineDraw(true);
    Refresh();
}

void MainFrame::ArmShapeTool(Shapes kind)
{
    OnToolClick();
    if (!m_document)
        return;
    m_viewer->EnableShapeDraw(true, kind);
    Refresh();
}

void MainFrame::OnInsertEllipse(wxCommandEvent&)
{
    ArmShapeTool(Shapes::Ellipse);
}

void MainFrame::OnInsertRectangle(wxCommandEvent&)
{
    ArmShapeTool(Shapes::Rectangle);
}

void MainFrame::OnInsertTriangle(wxCommandEvent&)
{
    ArmShapeTool(Shapes::Triangle);
}

void MainFrame::OnInsertDiamond(wxCommandEvent&)
{
    ArmShapeTool(Shapes::Diamond);
}

// Pages.

void MainFrame::OnAddPage(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    CheckpointTyping();
    if (!m_document->AddPage())
        return; // the document holds as many pages as it can
    UpdateViewAndCreateBackup();
    if (m_statusBar)
        m_statusBar->SetNumPages(m_document->GetNumPages());
}

void MainFrame::OnRemovePage(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document || !m_statusBar || m_document->GetNumPages() < 2)
        return;
    // Showing the page before it first keeps the view off a page that is about to go.
    m_statusBar->SetNumPages(m_document->GetNumPages() - 1);
    CheckpointTyping();
    m_document->RemoveLastPage();
    UpdateViewAndCreateBackup();
}

} // namespace vellomy
