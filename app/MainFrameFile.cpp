// The File menu of the main window: New, Open, Save, Save As, Close, printing and Exit.
#include "app/MainFrame.h"

#include "app/CommandIds.h"
#include "app/DocumentLoader.h"
#include "app/FileDialogs.h"
#include "app/FileWaitNotice.h"
#include "app/KVStatusBar.h"
#include "app/KeptCopyOffer.h"
#include "app/PrintPreview.h"
#include "app/Product.h"
#include "app/RangePrinter.h"
#include "app/newpuzzle.h"
#include "document/Document.h"
#include "document/DocumentPrintout.h"
#include "filesafety/FileReplacement.h"
#include "filesafety/FileToRead.h"
#include "filesafety/SaveError.h"
#include "view/SaveOverQuestion.h"
#include "view/Viewer.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace vellomy
{

namespace
{

/// Tells the user why a document could not be opened (`message`), over the main window.
void TellOpenFailed(wxWindow* frame, const wxString& message)
{
    wxMessageBox(message, "Error", wxOK | wxCENTRE, frame);
}

} // namespace

void MainFrame::OnNew(wxCommandEvent& event)
{
    OnToolClick();
    if (m_document)
    {
        if (m_document->IsSaved())
            CloseCurrentFile();
        else
            OnClose(event);
    }
    if (!m_document)
        CreateNewDocument();
}

void MainFrame::CreateNewDocument()
{
    if (m_document || !m_viewer)
        return; // the callers close the open document first
    const int project = NewPuzzle::Ask(this);
    if (project < 0)
        return;
    m_viewer->Scroll(0, 0);
    ResetZoom();
    m_document = std::make_unique<Document>(wxEmptyString, project);
    m_viewer->SetActivePage(1);
    m_document->SetProjID(project);
    m_document->SetParentFrame(this);
    m_document->SetIsSaved(false);
    m_savedHistoryIndex = -1;
    UpdateViewAndCreateBackup();
    ShowDocument();
    MarkUnsaved();
    if (m_document && m_statusBar)
    {
        const auto step = m_projectSteps.find(project);
        if (step != m_projectSteps.end() && step->second)
            step->second();
        if (m_document)
            m_statusBar->SetNumPages(m_document->GetNumPages());
    }
}

void MainFrame::OnOpen(wxCommandEvent& event)
{
    OnToolClick();
    const FilePath path = PromptForFile();
    if (path.empty())
        return;
    // The open document is closed for a file that can be opened only.
    wxString why;
    {
        FileWaitNotice wait(*this, path, HelpPrompt);
        why = FileToRead::WhyNotReadable(path, wait.Waiting());
    }
    if (!why.empty())
    {
        TellOpenFailed(this, FileToRead::CannotOpenMessage(path, why));
        return;
    }
    if (m_document)
        OnClose(event);
    if (m_document)
        return;
    OpenFile(path);
}

FilePath MainFrame::PromptForFile()
{
    return FileDialogs::PromptForOpen(this);
}

bool MainFrame::OpenFile(const FilePath& path)
{
    if (!m_viewer || !m_statusBar || m_document)
        return false;
    std::optional<FileStamp> stamp;
    std::optional<PassedOverCopies> passedOver;
    wxString message;
    std::unique_ptr<Document> document = ReadDocument(path, stamp, passedOver, message);
    if (!document)
    {
        TellOpenFailed(this, message);
        m_viewer->SetDocument(nullptr);
        return false;
    }
    m_document = std::move(document);
    m_document->SetParentFrame(this);
    m_filePath = path;
    m_fileStamp = stamp;
    m_passedOver = std::move(passedOver);
    m_document->SetName(path.NameInWords());
    // Read, not edited: the title calls it saved from the first, however long its first
    // snapshot and paint take.
    m_document->SetIsSaved(true);
    TakeCheckpoint();
    MarkSaved();
    ShowDocument();
    m_viewer->Scroll(0, 0);
    m_statusBar->SetNumPages(m_document->GetNumPages());
    m_statusBar->SetCurrentPage(1);
    ResetZoom();
    SetActivePage(1);
    return true;
}

std::unique_ptr<Document> MainFrame::ReadDocument(const FilePath& path,
                                                  std::optional<FileStamp>& stamp,
                                                  std::optional<PassedOverCopies>& passedOver,
                                                  wxString& message)
{
    FileWaitNotice wait(*this, path, HelpPrompt);
    DocumentLoader::HeldFile held;
    wxString why;
    const bool opened =
        DocumentLoader::OfferAndHold(this, path, m_factory, wait.Waiting(), held, why);
    m_retiring.Take(std::move(held.retired));
    if (!opened)
    {
        message = FileToRead::CannotOpenMessage(path, why);
        return nullptr;
    }
    // The file as it is read: a change by another program shows at the next save.
    stamp = held.stamp;
    const std::optional<FileIdentity> file = FileIdentity::OfOpen(held.file.fd());
    if (file && !held.heldCopies.empty())
        passedOver = PassedOverCopies{*file, std::move(held.heldCopies)};
    std::unique_ptr<Document> document =
        DocumentLoader::Load(path, m_factory, m_viewer, &why, wait.Waiting());
    if (!document)
    {
        wxLogDebug("%s: %s", path.InWords(), why);
        message = DocumentLoader::FailureMessage(path);
    }
    return document;
}

void MainFrame::ShowDocument()
{
    m_viewer->SetDocument(m_document.get());
    // However the document came (the command line, the start prompt, New, Open), the arrows,
    // Delete and F1 work on it without a click first.
    m_keyboardReturn.Send(*m_viewer);
}

void MainFrame::OnSave(wxCommandEvent&)
{
    OnToolClick();
    SaveDocument();
}

void MainFrame::OnSaveAs(wxCommandEvent&)
{
    OnToolClick();
    SaveDocumentAs();
}

namespace
{
/// What No to the question before a save leaves the user to do.
constexpr const char* KeepAfterNo = "File > Save As can then save this document somewhere else";
} // namespace

bool MainFrame::SaveDocument()
{
    if (!m_document)
        return false;
    if (m_document->GetName().empty())
        return SaveDocumentAs();
    if (!MayReplaceAfterKeptCopies(m_filePath))
        return false;
    // What this window last read or wrote there; a save compares the file with it before it
    // writes and again, with other saves of the file held off, just before the file is replaced.
    if (!SaveOverQuestion::SinceOpenedOrSaved(KeepAfterNo)
             .Save(this, m_filePath, ExpectedFile(m_fileStamp), WriterTo(m_filePath)))
        return false;
    MarkSaved();
    return true;
}

bool MainFrame::SaveDocumentAs()
{
    if (!m_document)
        return false;
    const SaveChoice choice = FileDialogs::PromptForSaveAs(this);
    if (choice.empty() || !MayReplaceAfterKeptCopies(choice.Path()))
        return false;
    // Nothing, or exactly the file the user agreed to replace in a question.
    if (!SaveOverQuestion::SinceChosenIn("Save As", KeepAfterNo)
             .Save(this, choice.Path(), choice.Expected(), WriterTo(choice.Path())))
        return false;
    m_filePath = choice.Path();
    m_document->SetName(choice.Path().NameInWords());
    MarkSaved();
    return true;
}

bool MainFrame::MayReplaceAfterKeptCopies(const FilePath& path)
{
    if (!m_passedOver)
        return true;
    // By the file, not by its name: another name of it, or a link to it, leads there too. Where
    // another file stands, or none, the save asks as it does.
    const std::optional<FileIdentity> there = FileIdentity::Of(path);
    if (!there || !there->IsSameFile(m_passedOver->file))
        return true;
    // The open passed over kept copies that may be the file's, which another program held: they
    // are looked at again now, before a save takes the file's place, and offered where they are
    // found. While one is held still, no save goes there: once the file holds the save, nothing
    // could tell the copy from one of someone else's worksheet, and it would never be shown.
    FileWaitNotice wait(*this, path, HelpPrompt);
    CopiesToRetire retired;
    const bool looked = DocumentLoader::LookAgain(this, path, m_factory, wait.Waiting(),
                                                  m_passedOver->held, retired);
    m_retiring.Take(std::move(retired));
    if (m_passedOver->held.empty())
    {
        m_passedOver.reset();
        return true;
    }
    if (!looked && !FileIdentity::Of(path))
        return true; // gone from its path meanwhile
    KeptCopyOffer::TellStillHeld(this, path, m_passedOver->held);
    return false;
}

SaveOverQuestion::Write MainFrame::WriterTo(const FilePath& path)
{
    return [this, path](const ExpectedFile& expected, FileStamp::Change& conflict)
    { return WriteDocument(path, expected, conflict); };
}

bool MainFrame::WriteDocument(const FilePath& path, const ExpectedFile& expected,
                              FileStamp::Change& conflict)
{
    // The file then holds a snapshot: Undo after the save leaves the document unsaved, Redo back
    // to it saved.
    CheckpointTyping();
    Document::SaveReport report;
    bool saved = false;
    {
        // A big file, or another window's save of it to wait for, takes a moment.
        wxBusyCursor busy;
        FileWaitNotice wait(*this, path, HelpPrompt);
        saved = m_document->Save(path, expected, report, wait.Waiting());
    }
    conflict = report.conflict;
    m_retiring.Take(std::move(report.retired));
    if (saved)
    {
        m_fileStamp = report.written;
        return true;
    }
    // A failed save that changed the file left it so: a later save compares the file with that.
    if (report.leftAs && path == m_filePath)
        m_fileStamp = report.leftAs;
    // Changed outside the window while it was saved: nothing was written, and Save asks.
    if (conflict != FileStamp::Change::None)
        return false;
    // The file is left as it was and the document stays unsaved, so nothing is lost.
    const wxString message = SaveError::Message(
        wxString::Format("The document could not be saved as \"%s\"", path.InWords()), report.why,
        "use File > Save As to save it somewhere else");
    wxMessageBox(message, "Error", wxOK | wxCENTRE | wxICON_ERROR, this);
    ShowSaveState(false);
    return false;
}

int MainFrame::VerifyClose()
{
    wxMessageDialog question(this, "Open document is not saved. Would you like to save it?",
                             "Save open document?", wxYES_NO | wxCANCEL | wxICON_QUESTION);
    return question.ShowModal();
}

bool MainFrame::OnClose(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return false;
    if (!m_document->IsSaved())
    {
        switch (VerifyClose())
        {
        case wxID_YES:
            SaveDocument();
            break;
        case wxID_NO:
            CloseCurrentFile();
            return true;
        default:
            break;
        }
    }
    if (m_document && m_document->IsSaved())
    {
        CloseCurrentFile();
        return true;
    }
    return false;
}

void MainFrame::OnCloseAFile(wxCommandEvent& event)
{
    OnClose(event);
}

void MainFrame::CloseCurrentFile()
{
    if (!m_viewer || !m_statusBar)
        return;
    m_viewer->SetDocument(nullptr);
    // Pictures on their way to the page go with the document they were asked for.
    m_comingPictures.Clear();
    // The document takes its text boxes and their controls with it; whatever else the view
    // holds goes too.
    m_document.reset();
    m_viewer->DestroyChildren();
    m_typingUnrecorded = false;
    m_savedHistoryIndex = -1;
    m_fileStamp.reset();
    m_passedOver.reset();
    ShowCommandStates();
    m_statusBar->SetCurrentPage(1);
    m_statusBar->SetNumPages(1);
    SetTitle(Product::Title());
}

void MainFrame::OnWindowClose(wxCloseEvent& event)
{
    if (m_document && !m_document->IsSaved())
    {
        const int answer = VerifyClose();
        const bool keep = answer == wxID_CANCEL || (answer == wxID_YES && !SaveDocument());
        if (keep)
        {
            if (event.CanVeto())
                event.Veto();
            return; // also a forced close leaves the window open
        }
    }
    CloseCurrentFile();
    ReleaseSharedServices();
    Destroy();
}

void MainFrame::OnQuit(wxCommandEvent&)
{
    Close(true);
}

// Printing.

namespace
{

/// The printer settings the document asks for: its page orientation.
wxPrintData PrintSettingsOf(const Document& document)
{
    wxPrintData printData;
    printData.SetOrientation(static_cast<wxPrintOrientation>(document.GetPrintOrientation()));
    return printData;
}

} // namespace

void MainFrame::OnPrint(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    wxPrintData printData = PrintSettingsOf(*m_document);
    wxPrintDialogData dialogData(printData);
    // Pictures print over the page beneath them as the view draws it.
    DocumentPrintout printout(m_document.get(), m_document->GetName(), m_viewer->PrintUnderlay());
    RangePrinter::Print(this, dialogData, printout, true);
    Refresh(true);
}

void MainFrame::OnPrintPreview(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    m_document->SetAllLabelsEditState(false);
    wxPrintData printData = PrintSettingsOf(*m_document);
    // The preview takes over both printouts and its window takes over the preview.
    const auto printout = [this]
    {
        return new DocumentPrintout(m_document.get(), m_document->GetName(),
                                    m_viewer->PrintUnderlay());
    };
    auto* preview = new PrintPreview(printout(), printout(), &printData);
    if (!preview->IsOk())
    {
        delete preview;
        wxMessageBox("There was a problem previewing.\nPerhaps your current printer is not set "
                     "correctly?",
                     "Previewing", wxOK);
        return;
    }
    preview->ShowInWindow(this, "Print Preview - " + Product::Title());
    Refresh(true);
}

} // namespace vellomy
