// The Insert menu and the drawing tools of the main window: pictures from a file and from the
// internet, text boxes, lines and shapes, and pages.
#include "app/MainFrame.h"

#include "app/FileDialogs.h"
#include "app/KVStatusBar.h"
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

} // namespace

// Pictures.

void MainFrame::PlacePicture(std::unique_ptr<Image> picture)
{
    // Position and page are set before WhyNotTake is asked, so the document judges the picture as
    // it would be placed: at the left margin, 120 down, on the active page.
    picture->SetPosition(m_document->GetMargin().first, 120);
    picture->SetPageOn(m_viewer->GetActivePageNumber());
    // The check only borrows the picture through get(); ownership goes to the document with the
    // move into Add, so `picture` must not be used after that. A refused picture dies with the
    // parameter, and the view and the backup are touched only when Add succeeds.
    if (const std::optional<DocumentBase::Refusal> why = m_document->WhyNotTake({picture.get()}))
        MessageBox::Show(why->message, why->caption);
    else if (m_document->Add(std::move(picture)))
        UpdateViewAndCreateBackup();
}

// `size` matters only for TooLarge, whose message names it with the allowance; with each other
// result `failure` is shown as given.
void MainFrame::TellNoPicture(PictureFile::Result result, const wxSize& size,
                              const wxString& failure, const wxString& caption)
{
    const wxString message =
        result == PictureFile::Result::TooLarge
            ? PictureFile::TooLargeMessage(size, m_document->AllowanceFor(nullptr))
            : failure;
    wxMessageBox(message, caption, wxOK | wxCENTRE, this);
}

// The callbacks run after the caller has returned, so they hold `failure` and `caption` by value;
// a reference would dangle by then.
void MainFrame::AwaitPicture(std::string bytes, const wxString& failure, const wxString& caption)
{
    // Decoded off the window's thread: the window is the user's again at once, and the picture
    // takes its place when it comes.
    m_comingPictures.Add(
        std::move(bytes),
        [this, failure, caption](const wxImage& loaded)
        {
            // The caller's check of both pointers was made before the decoding began and says
            // nothing about this later moment.
            if (!m_document || !m_viewer)
                return;
            std::unique_ptr<Image> picture = MakePicture(loaded);
            // The bytes passed the size check, yet the decoded image could not be held, so this
            // too is told as too large, with the size taken from the decoded image.
            if (!picture)
            {
                TellNoPicture(PictureFile::Result::TooLarge, loaded.GetSize(), failure, caption);
                return;
            }
            // The user can go on typing during the decoding, so a checkpoint taken when the
            // command was given may be out of date by now.
            CheckpointTyping();
            PlacePicture(std::move(picture));
            m_viewer->Scroll(0, 0);
        },
        [this, failure, caption] { wxMessageBox(failure, caption, wxOK | wxCENTRE, this); });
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
    const wxString failure = "Unable to download image.";
    wxSize size;
    // No bytes (nothing could be fetched) do not decode either.
    const std::string& bytes = search.GetChosenPictureBytes();
    // `size` is filled here for the message that TellNoPicture may show.
    const PictureFile::Result result =
        PictureFile::Check(bytes, wxBITMAP_TYPE_INVALID, m_document->AllowanceFor(nullptr), &size);
    // AwaitPicture takes its string by value, so the bytes are copied here and the decoding does
    // not depend on the dialog, which ends with this method.
    if (result == PictureFile::Result::Loaded)
        AwaitPicture(bytes, failure, "Error.");
    else
        TellNoPicture(result, size, failure, "Error.");
}

void MainFrame::OnInsertImage(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document || !m_viewer)
        return;
    const FilePath folder = GetPictureFolder();
    // Label editing ends before the dialog opens, and stays ended when the user cancels.
    m_document->SetAllLabelsEditState(false);
    const FilePath path = FileDialogs::PromptForPicture(this, folder);
    if (path.empty())
        return;
    // Remembered as soon as a file is chosen, even if that file then proves unreadable.
    m_pictureFolder = path.Folder();
    CheckpointTyping();

    std::string bytes;
    wxSize size;
    const PictureFile::Result result =
        PictureFile::Read(path, m_document->AllowanceFor(nullptr), bytes, &size);
    // Two failures have two texts: a file that fails the check is told at once with its path,
    // while NotSupportedMessage waits for a decoding that fails later.
    if (result == PictureFile::Result::Loaded)
        AwaitPicture(std::move(bytes), PictureFile::NotSupportedMessage, "Error");
    else
        TellNoPicture(result, size, PictureFile::FailureMessage(path, result), "Error");
}

// Drawing tools.

void MainFrame::OnInsertText(wxCommandEvent&)
{
    // As in the other handlers here, OnToolClick comes before the document check, so it runs even
    // when no document is open.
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

// The common part of the four shape commands. It only switches the viewer to drawing `kind`; no
// shape is added to the document here.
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
    // On failure neither the view, the backup nor the page count in the status bar is touched.
    if (!m_document->AddPage())
    {
        MessageBox::Show(DocumentBase::TooManyPagesMessage, "Message");
        return;
    }
    UpdateViewAndCreateBackup();
    if (m_statusBar)
        m_statusBar->SetNumPages(m_document->GetNumPages());
}

// Takes off the last page, whichever page is shown, and leaves a document of one page alone.
// Unlike OnAddPage it does nothing without a status bar, since the page count must go down there
// first: with 3 pages the bar is set to 2, then page 3 is removed.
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
