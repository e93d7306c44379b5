// The File menu of the main window: New, Open, Save, Save As, Close, printing and Exit.
#include "app/MainFrame.h"

#include "app/CommandIds.h"
#include "app/DocumentLoader.h"
#include "app/FileDialogs.h"
#include "app/FileWaitNotice.h"
#include "app/KVStatusBar.h"
#include "app/PrintPreview.h"
#include "app/Product.h"
#include "app/RangePrinter.h"
#include "app/newpuzzle.h"
#include "document/Document.h"
#include "document/DocumentPrintout.h"
#include "filesafety/FileReplacement.h"
#include "filesafety/FileToRead.h"
#include "filesafety/SaveError.h"
#include "view/Viewer.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <sys/stat.h>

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
    wxString message;
    std::unique_ptr<Document> document = ReadDocument(path, stamp, message);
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

std::unique_ptr<Document>
MainFrame::ReadDocument(const FilePath& path, std::optional<FileStamp>& stamp, wxString& message)
{
    FileWaitNotice wait(*this, path, HelpPrompt);
    DocumentLoader::HeldFile held;
    wxString why;
    if (!DocumentLoader::OfferAndHold(this, path, m_factory, wait.Waiting(), held, why))
    {
        message = FileToRead::CannotOpenMessage(path, why);
        return nullptr;
    }
    // The file as it is read: a change by another program shows at the next save.
    stamp = held.stamp;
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

bool MainFrame::SaveDocument()
{
    if (!m_document)
        return false;
    if (m_document->GetName().empty())
        return SaveDocumentAs();
    // What this window last read or wrote there; a save compares the file with it before it
    // writes and again, with other saves of the file held off, just before the file is replaced.
    if (!WriteAskingFirst(m_filePath, ExpectedFile(m_fileStamp), ChosenAt::OpenOrSave))
        return false;
    MarkSaved();
    return true;
}

bool MainFrame::SaveDocumentAs()
{
    if (!m_document)
        return false;
    const FilePath path = FileDialogs::PromptForSaveAs(this);
    if (path.empty())
        return false;
    // What stands there as the user chooses: nothing, or the file the user agreed to replace.
    if (!WriteAskingFirst(path, ExpectedFile::AtChoice(path), ChosenAt::SaveAs))
        return false;
    m_filePath = path;
    m_document->SetName(path.NameInWords());
    MarkSaved();
    return true;
}

bool MainFrame::WriteAskingFirst(const FilePath& path, ExpectedFile expected, ChosenAt chosen)
{
    FileStamp::Change change = expected.Against(path.LinksFollowed());
    for (;;)
    {
        if (change != FileStamp::Change::None)
        {
            // The file as the question tells of it (none where it is gone): the answer is about
            // that one, and what another window saves there while the user reads is asked about
            // again.
            const std::optional<FileStamp> told = FileStamp::Of(path);
            if (!MayWriteOverFile(path, change, chosen))
                return false;
            expected = ExpectedFile(told);
        }
        if (WriteDocument(path, expected, change))
            return true;
        if (change == FileStamp::Change::None)
            return false;
    }
}

namespace
{
/// The question before a save writes over what changed at `path` after the user chose it: the
/// file is named as it will be written, and through a symbolic link both are named.
wxString WriteOverQuestion(const FilePath& path, FileStamp::Change change, const wxString& since)
{
    wxString file = wxString::Format("The file \"%s\"", path.InWords());
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        file = wxString::Format("The file \"%s\", where the link \"%s\" now leads,",
                                path.LinksFollowed().InWords(), path.InWords());
    // What No leaves the user to do.
    const wxString keep = "\n\nNo keeps it as it is; File > Save As can then save this "
                          "document somewhere else.";
    switch (change)
    {
    case FileStamp::Change::Gone:
        return file + " was moved or deleted outside this window " + since +
               ". Save it there again?";
    case FileStamp::Change::Came:
        return file + " was saved by another window or program " + since + ". Save over it?" + keep;
    case FileStamp::Change::Changed:
    case FileStamp::Change::None:
        break;
    }
    return file + " was changed outside this window " + since + ". Save over it?" + keep;
}
} // namespace

bool MainFrame::MayWriteOverFile(const FilePath& path, FileStamp::Change change, ChosenAt chosen)
{
    const wxString since = chosen == ChosenAt::SaveAs ? "after it was chosen in Save As"
                                                      : "after it was opened or saved here";
    wxMessageDialog ask(this, WriteOverQuestion(path, change, since), "Save",
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return ask.ShowModal() == wxID_YES;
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
    // The document takes its text boxes and their controls with it; whatever else the view
    // holds goes too.
    m_document.reset();
    m_viewer->DestroyChildren();
    m_typingUnrecorded = false;
    m_savedHistoryIndex = -1;
    m_fileStamp.reset();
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
