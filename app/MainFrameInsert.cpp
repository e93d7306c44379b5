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

/// The picture a load gave, or null after telling the user under `caption`, over `frame`, why
/// there is none: `failure` for a picture that could not be had, the reason for one the document
/// cannot hold (whose `allowance` is what the document has room for).
std::unique_ptr<Image> PictureOrMessage(wxWindow* frame, PictureFile::Result result,
                                        const wxImage& loaded, const wxSize& size,
                                        long long allowance, const wxString& failure,
                                        const wxString& caption)
{
    std::unique_ptr<Image> picture;
    if (result == PictureFile::Result::Loaded)
        picture = MakePicture(loaded);
    if (picture)
        return picture;
    const wxString message = result == PictureFile::Result::TooLarge
                                 ? PictureFile::TooLargeMessage(size, allowance)
                                 : failure;
    wxMessageBox(message, caption, wxOK | wxCENTRE, frame);
    return nullptr;
}

} // namespace

// Pictures.

void MainFrame::PlacePicture(std::unique_ptr<Image> picture)
{
    picture->SetPosition(m_document->GetMargin().first, 120);
    picture->SetPageOn(m_viewer->GetActivePageNumber());
    if (const std::optional<DocumentBase::Refusal> why = m_document->WhyNotTake({picture.get()}))
        MessageBox::Show(why->message, why->caption);
    else if (m_document->Add(std::move(picture)))
        UpdateViewAndCreateBackup();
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
    const long long allowance = m_document->AllowanceFor(nullptr);
    wxImage loaded;
    wxSize size;
    // No bytes (nothing could be fetched) do not decode either.
    const PictureFile::Result result = PictureFile::Decode(
        search.GetChosenPictureBytes(), wxBITMAP_TYPE_INVALID, allowance, loaded, &size);
    std::unique_ptr<Image> picture = PictureOrMessage(this, result, loaded, size, allowance,
                                                      "Unable to download image.", "Error.");
    if (!picture)
        return;
    CheckpointTyping();
    PlacePicture(std::move(picture));
}

void MainFrame::OnInsertImage(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document || !m_viewer)
        return;
    const FilePath folder = GetPictureFolder();
    m_document->SetAllLabelsEditState(false);
    const FilePath path = FileDialogs::PromptForPicture(this, folder);
    if (path.empty())
        return;
    m_pictureFolder = path.Folder();
    CheckpointTyping();

    const long long allowance = m_document->AllowanceFor(nullptr);
    wxImage loaded;
    wxSize size;
    const PictureFile::Result result = PictureFile::Load(path, allowance, loaded, &size);
    if (std::unique_ptr<Image> picture =
            PictureOrMessage(this, result, loaded, size, allowance,
                             PictureFile::FailureMessage(path, result), "Error"))
        PlacePicture(std::move(picture));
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
    {
        MessageBox::Show(DocumentBase::TooManyPagesMessage, "Message");
        return;
    }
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
