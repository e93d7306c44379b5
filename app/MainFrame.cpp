// The main window: construction, command states, the view's services and the commands.
#include "app/MainFrame.h"

#include "app/AboutVellomy.h"
#include "app/CommandIds.h"
#include "app/DocumentCommands.h"
#include "app/DocumentKinds.h"
#include "app/DocumentLoader.h"
#include "app/DownloadSplash.h"
#include "app/FileDialogs.h"
#include "app/FormatState.h"
#include "app/KVStatusBar.h"
#include "app/MenuLayout.h"
#include "app/PageSetup.h"
#include "app/PictureFile.h"
#include "app/PrintPreview.h"
#include "app/Product.h"
#include "app/PuzzleSteps.h"
#include "app/ToolBarLayout.h"
#include "app/UpdateCheck.h"
#include "app/ViewHooks.h"
#include "app/WebHost.h"
#include "app/internetimage.h"
#include "app/newpuzzle.h"
#include "document/Document.h"
#include "document/DocumentPrintout.h"
#include "document/ImageWrap.h"
#include "document/PageUnderlay.h"
#include "document/Shapes.h"
#include "document/TextObject.h"
#include "resources/Pictures.h"
#include "textbox/TextBoxKinds.h"
#include "view/FontComboCtrl.h"
#include "view/SharedColourDialog.h"
#include "view/Viewer.h"
#include "view/colourpicker.h"

#include <wx/accel.h>
#include <wx/dcbuffer.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <optional>

namespace vellomy
{

wxIMPLEMENT_CLASS(MainFrame, wxFrame);

namespace
{

constexpr double kInchesPerCentimetre = 0.393700787;

} // namespace

MainFrame::MainFrame(const wxString& title, const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, "frame"),
      m_openUrl([](const wxString& url) { wxLaunchDefaultBrowser(url); })
{
    SetIcon(Pictures::GetIcon("mainicon"));

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_shapeToolBar = ToolBarLayout::BuildShapeToolBar(this);
    m_viewer = new Viewer(this, *this);
    m_viewer->SetHooks(MakeViewerHooks());
    m_spellingCheck = [](Document& document) { CheckDocumentSpelling(document); };
    sizer->Add(m_shapeToolBar, 0, wxEXPAND | wxALL, 0);
    sizer->Add(m_viewer, 1, wxEXPAND | wxALL, 0);
    SetSizer(sizer);
    RegisterDocumentKinds(m_factory, m_viewer);
    // Pictures being printed draw the page beneath them through the view.
    PageUnderlay::Set(
        [this](wxDC& dc, int page, int maxOrder)
        {
            const DocumentBase* shown = m_viewer ? m_viewer->GetDocument() : nullptr;
            if (!shown || !shown->GetPage(page))
                return false;
            m_viewer->DrawPage(dc, page, 0, 0, wxSize(shown->GetWidth(), shown->GetHeight()), true,
                               maxOrder);
            return true;
        });

    wxColourData colours;
    colours.SetChooseFull(true);
    m_colourDialog = new wxColourDialog(this, &colours);
    m_colourDialog->Centre(wxBOTH);
    m_colourDialog->SetTitle("Select A Color");
    SharedColourDialog::Set(m_colourDialog);

    BuildToolBars();
    CreateMenu();
    EnableGeneralMenus(false);
    DisableActiveDocMenus();

    wxAcceleratorEntry help(wxACCEL_NORMAL, WXK_F1, cmd::Help);
    SetAcceleratorTable(wxAcceleratorTable(1, &help));

    m_statusBar = new KVStatusBar(this, this);
    SetStatusBar(m_statusBar);
    SetStatusText(HelpPrompt, 0);
    PuzzleSteps::Install(*this);
}

MainFrame::~MainFrame()
{
    PageUnderlay::Clear();
    SharedColourDialog::Set(nullptr);
    // The native colour dialog is not among the window's children, so it would outlive the
    // window when it is destroyed without being closed.
    if (m_colourDialog)
        m_colourDialog->Destroy();
    // The view goes with the window's children; it must not show a document that is gone.
    if (m_viewer)
        m_viewer->SetDocument(nullptr);
}

void MainFrame::BuildToolBars()
{
    MainToolBarControls controls;
    controls.fontFace = [this](wxToolBar* toolbar)
    {
        m_fontFace = new FontComboCtrl(toolbar, cmd::FontFace, wxSize(225, 25));
        return m_fontFace;
    };
    controls.textColour = [this](wxToolBar* toolbar)
    {
        m_textColour = new wxColourPicker(toolbar, cmd::TextColour, "Text Color");
        m_textColour->SetColour(wxColour(0, 0, 0, wxALPHA_OPAQUE), true);
        return m_textColour;
    };
    m_mainToolBar = ToolBarLayout::BuildMainToolBar(this, controls);
    m_fontSize = wxDynamicCast(m_mainToolBar->FindControl(cmd::FontSize), wxComboBox);
    SetToolBar(m_mainToolBar);
}

void MainFrame::CreateMenu()
{
    m_menuBar = MenuLayout::BuildMenuBar();
    SetMenuBar(m_menuBar);
}

// Command states.

void MainFrame::SetCommandEnabled(int id, bool enable)
{
    DocumentCommands::EnableCommand(m_menuBar, m_mainToolBar, id, enable);
}

void MainFrame::EnableGeneralMenus(bool enable)
{
    DocumentCommands::Enable(m_menuBar, m_mainToolBar, m_shapeToolBar, enable);
}

void MainFrame::DisableActiveDocMenus()
{
    EnableUndo(false);
    EnableRedo(false);
}

void MainFrame::EnableUndo(bool enable)
{
    SetCommandEnabled(cmd::Undo, enable);
}

void MainFrame::EnableRedo(bool enable)
{
    SetCommandEnabled(cmd::Redo, enable);
}

void MainFrame::ShowSaveState(bool saved)
{
    SetCommandEnabled(cmd::Save, !saved);
    if (m_document)
        m_document->SetIsSaved(saved);
}

void MainFrame::EnableSave(bool enable)
{
    ShowSaveState(!enable);
    if (!m_document)
        return;
    // A change announced here (typing, formatting, Page Setup) is outside the snapshots, so no
    // snapshot stands for the saved file any more; Save itself records the snapshot it saved.
    m_savedHistoryIndex = enable ? -1 : m_document->GetHistoryIndex();
}

void MainFrame::OnToolClick()
{
    if (!m_viewer)
        return;
    m_viewer->EnableLineDraw(false);
    m_viewer->EnableShapeDraw(false, Shapes::Ellipse);
    m_viewer->EnablePlacingText(false);
}

// Services to the page view.

void MainFrame::UpdateViewAndCreateBackup()
{
    if (!m_document || !m_statusBar)
        return;
    // The snapshot the file was saved at is dropped when it lies past the current one.
    if (m_savedHistoryIndex > m_document->GetHistoryIndex())
        m_savedHistoryIndex = -1;
    m_document->Log();
    if (m_document->GetHistoryIndex() > 0)
        EnableUndo(true);
    if (m_document->GetHistorySize() == m_document->GetHistoryIndex() + 1)
        EnableRedo(false);
    m_document->SetLayout();
    ShowSaveState(false);
    if (m_menuBar)
        m_menuBar->Enable(cmd::RemovePage, m_document->GetNumPages() > 1);
    if (m_viewer)
        m_viewer->Refresh(true);
}

void MainFrame::SetObjectInfo(const wxPoint&, const wxSize& size)
{
    if (!m_statusBar)
        return;
    const wxSize ppi = wxClientDC(this).GetPPI();
    m_statusBar->SetSize(size.x / (ppi.x * kInchesPerCentimetre),
                         size.y / (ppi.y * kInchesPerCentimetre));
}

wxColour MainFrame::GetTextColour()
{
    if (!m_mainToolBar || !m_textColour)
        return wxColour(0, 0, 0, wxALPHA_OPAQUE);
    return m_textColour->GetColour();
}

void MainFrame::SetFormatButtonsState(const wxString& state)
{
    const std::optional<FormatState> format = FormatState::Parse(state);
    if (format && m_mainToolBar)
    {
        m_mainToolBar->ToggleTool(cmd::Bold, format->bold);
        m_mainToolBar->ToggleTool(cmd::Italic, format->italic);
        m_mainToolBar->ToggleTool(cmd::Underline, format->underline);
        if (!m_pauseTextSizeChange && m_fontSize && !format->size.empty())
            m_fontSize->ChangeValue(format->size);
        wxColour colour;
        if (!format->colour.empty() && !m_pauseTextColourChange && m_textColour &&
            colour.Set(format->colour))
            m_textColour->SetColour(colour, false);
        if (!format->face.empty() && !m_pauseTextStyleChange && m_fontFace)
            m_fontFace->SetValue(format->face);
    }
    m_pauseTextSizeChange = false;
    m_pauseTextStyleChange = false;
    m_pauseTextColourChange = false;
}

void MainFrame::SetActivePage(int page)
{
    if (!m_viewer || !m_document)
        return;
    m_viewer->SetActivePage(page);
    m_document->SetAllLabelsEditState(false);
    Refresh(true);
}

// The toolbar's text format.

wxFont MainFrame::GetChosenFont() const
{
    wxFont font = m_fontFace ? m_fontFace->GetChosenFont()
                             : wxFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
    if (m_fontSize)
        if (const std::optional<int> size = FormatState::PointSizeFromText(m_fontSize->GetValue()))
            font.SetPointSize(*size);
    font.SetWeight(GetBoldState() ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    font.SetStyle(GetItalicState() ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    font.SetUnderlined(GetUnderlineState());
    return font;
}

bool MainFrame::GetBoldState() const
{
    return m_mainToolBar && m_mainToolBar->GetToolState(cmd::Bold);
}

bool MainFrame::GetItalicState() const
{
    return m_mainToolBar && m_mainToolBar->GetToolState(cmd::Italic);
}

bool MainFrame::GetUnderlineState() const
{
    return m_mainToolBar && m_mainToolBar->GetToolState(cmd::Underline);
}

TextObject* MainFrame::GetActiveTextBox() const
{
    return m_document ? dynamic_cast<TextObject*>(m_document->GetActiveLabel()) : nullptr;
}

// Hooks.

void MainFrame::SetProjectStep(int project, std::function<void()> step)
{
    m_projectSteps[project] = std::move(step);
}

void MainFrame::SetSpellingCheck(std::function<void(Document&)> check)
{
    m_spellingCheck = std::move(check);
}

void MainFrame::SetUrlOpener(std::function<void(const wxString&)> open)
{
    m_openUrl = std::move(open);
}

// Puzzle steps.

void MainFrame::AddCrosswordPuzzle()
{
    PuzzleSteps::AddCrosswordPuzzle(*this);
}

void MainFrame::AddCrissCrossPuzzle()
{
    PuzzleSteps::AddCrissCrossPuzzle(*this);
}

void MainFrame::AddCrosticPuzzle()
{
    PuzzleSteps::AddCrosticPuzzle(*this);
}

void MainFrame::AddMagicSquare()
{
    PuzzleSteps::AddMagicSquare(*this);
}

void MainFrame::AddWordSearch()
{
    PuzzleSteps::AddWordSearch(*this);
}

void MainFrame::AddWordBank(WordList& words)
{
    PuzzleSteps::AddWordBank(*this, words);
}

wxString MainFrame::GetPictureFolder() const
{
    return m_pictureFolder.empty() ? FileDialogs::GetPicturesFolder() : m_pictureFolder;
}

// New, Open, Save and Close.

void MainFrame::ResetZoom()
{
    m_zoom = 1.0;
    m_viewer->SetZoom(1.0);
    // At the largest zoom only Zoom Out leads anywhere, as when the zoom commands reach it.
    SetCommandEnabled(cmd::ZoomIn, false);
}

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
    m_viewer->SetFocus();
    m_document->SetIsSaved(false);
    m_savedHistoryIndex = -1;
    UpdateViewAndCreateBackup();
    m_viewer->SetDocument(m_document.get());
    EnableGeneralMenus(true);
    EnableSave(true);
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
    const wxString path = PromptForFile();
    if (path.empty())
        return;
    if (m_document)
        OnClose(event);
    if (m_document)
        return;
    OpenFile(path);
}

wxString MainFrame::PromptForFile()
{
    return FileDialogs::PromptForOpen(this);
}

bool MainFrame::OpenFile(const wxString& path)
{
    if (!m_viewer || !m_statusBar || m_document)
        return false;
    wxString why;
    std::unique_ptr<Document> document = DocumentLoader::Load(path, m_factory, m_viewer, &why);
    if (!document)
    {
        wxLogDebug("%s: %s", path, why);
        wxMessageBox(DocumentLoader::InvalidFormatMessage, "Error", wxOK | wxCENTRE);
        m_viewer->SetDocument(nullptr);
        return false;
    }
    m_document = std::move(document);
    m_document->SetParentFrame(this);
    m_filePath = path;
    m_document->SetName(wxFileName(path).GetFullName());
    m_document->SetIsSaved(true);
    UpdateViewAndCreateBackup();
    m_viewer->SetDocument(m_document.get());
    EnableGeneralMenus(true);
    // A document read with several pages can lose its last one at once.
    m_menuBar->Enable(cmd::RemovePage, m_document->GetNumPages() > 1);
    EnableSave(false);
    m_viewer->Scroll(0, 0);
    m_statusBar->SetNumPages(m_document->GetNumPages());
    m_statusBar->SetCurrentPage(1);
    ResetZoom();
    SetActivePage(1);
    return true;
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
    if (!WriteDocument(m_filePath))
        return false;
    EnableSave(false);
    return true;
}

bool MainFrame::SaveDocumentAs()
{
    if (!m_document)
        return false;
    const wxString path = FileDialogs::PromptForSaveAs(this);
    if (path.empty())
        return false;
    if (!WriteDocument(path))
        return false;
    m_filePath = path;
    m_document->SetName(wxFileName(path).GetFullName());
    EnableSave(false);
    return true;
}

bool MainFrame::WriteDocument(const wxString& path)
{
    if (m_document->Save(path))
        return true;
    // The file is left as it was and the document stays unsaved, so nothing is lost.
    wxMessageBox(wxString::Format("The document could not be saved as \"%s\".", path), "Error",
                 wxOK | wxCENTRE | wxICON_ERROR, this);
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
    EnableGeneralMenus(false);
    if (m_mainToolBar)
        m_mainToolBar->EnableTool(cmd::ZoomIn, false);
    m_statusBar->SetCurrentPage(1);
    m_statusBar->SetNumPages(1);
    EnableUndo(false);
    EnableRedo(false);
    m_savedHistoryIndex = -1;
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
    PageUnderlay::Clear();
    SharedColourDialog::Set(nullptr);
    if (m_colourDialog)
        m_colourDialog->Destroy();
    m_colourDialog = nullptr;
    Destroy();
}

void MainFrame::OnQuit(wxCommandEvent&)
{
    Close(true);
}

// Undo, redo and pages.

bool MainFrame::IsSavedSnapshot() const
{
    return m_savedHistoryIndex >= 0 && m_document->GetHistoryIndex() == m_savedHistoryIndex;
}

void MainFrame::ShowRestoredSnapshot()
{
    m_statusBar->SetNumPages(m_document->GetNumPages());
    m_viewer->SetDocument(m_document.get());
    ShowSaveState(IsSavedSnapshot());
    if (m_menuBar)
        m_menuBar->Enable(cmd::RemovePage, m_document->GetNumPages() != 1);
}

void MainFrame::OnUndo(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document || !m_viewer || !m_statusBar)
        return;
    if (m_document->LogTextObjects())
        UpdateViewAndCreateBackup();
    const int target = m_document->GetHistoryIndex() - 1;
    if (target < 0)
        return;
    m_document->SetAllLabelsEditState(false);
    m_document->Restore(target, true);
    ShowRestoredSnapshot();
    Refresh(true);
    EnableRedo(true);
    if (target <= 0)
        EnableUndo(false);
}

void MainFrame::OnRedo(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document || !m_viewer || !m_statusBar)
        return;
    const int target = m_document->GetHistoryIndex() + 1;
    if (target >= m_document->GetHistorySize())
        return;
    m_document->SetAllLabelsEditState(false);
    m_document->Restore(target, false);
    ShowRestoredSnapshot();
    EnableUndo(true);
    if (target == m_document->GetHistorySize() - 1)
        EnableRedo(false);
}

void MainFrame::OnAddPage(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    if (m_document->LogTextObjects())
        UpdateViewAndCreateBackup();
    if (!m_document->AddPage())
        return; // the document holds as many pages as it can
    UpdateViewAndCreateBackup();
    if (m_statusBar)
        m_statusBar->SetNumPages(m_document->GetNumPages());
    if (m_menuBar && m_document->GetNumPages() >= 2)
        m_menuBar->Enable(cmd::RemovePage, true);
}

void MainFrame::OnRemovePage(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document || !m_statusBar || m_document->GetNumPages() < 2)
        return;
    // Showing the page before it first keeps the view off a page that is about to go.
    m_statusBar->SetNumPages(m_document->GetNumPages() - 1);
    if (m_document->LogTextObjects())
        UpdateViewAndCreateBackup();
    m_document->RemoveLastPage();
    UpdateViewAndCreateBackup();
    if (m_menuBar && m_document->GetNumPages() == 1)
        m_menuBar->Enable(cmd::RemovePage, false);
}

// Page Setup, printing and About.

void MainFrame::OnSetMargin(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document || !m_viewer)
        return;
    const wxSize ppi = wxClientDC(this).GetPPI();
    if (const std::optional<PageSettings> settings =
            PageSetup::Ask(this, PageSetup::Read(*m_document), ppi))
    {
        PageSetup::Apply(*m_document, *settings);
        EnableSave(true);
        m_viewer->SetDocument(m_document.get());
        Refresh(true);
    }
}

void MainFrame::OnPrint(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    wxPrintData printData;
    printData.SetOrientation(static_cast<wxPrintOrientation>(m_document->GetPrintOrientation()));
    wxPrintDialogData dialogData(printData);
    wxPrinter printer(&dialogData);
    DocumentPrintout printout(m_document.get(), m_document->GetName());
    printer.Print(this, &printout, true);
    Refresh(true);
}

void MainFrame::OnPrintPreview(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    m_document->SetAllLabelsEditState(false);
    wxPrintData printData;
    printData.SetOrientation(static_cast<wxPrintOrientation>(m_document->GetPrintOrientation()));
    // The preview takes over both printouts and its window takes over the preview.
    auto* preview =
        new PrintPreview(new DocumentPrintout(m_document.get(), m_document->GetName()),
                         new DocumentPrintout(m_document.get(), m_document->GetName()), &printData);
    if (!preview->IsOk())
    {
        delete preview;
        wxMessageBox("There was a problem previewing.\nPerhaps your current printer is not set "
                     "correctly?",
                     "Previewing", wxOK);
        return;
    }
    preview->SetZoom(55);
    auto* frame =
        new wxPreviewFrame(preview, this, "Print Preview - " + Product::Title(), wxPoint(0, 0),
                           wxSize(950, 730), wxDEFAULT_FRAME_STYLE, "frame");
    frame->Centre(wxBOTH);
    // The preview window keeps every other window of the program disabled while it is open.
    frame->InitializeWithModality(wxPreviewFrame_AppModal);
    frame->Show();
    Refresh(true);
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    AboutVellomy::Run(this);
}

// View and insert commands.

void MainFrame::OnZoomIn(wxCommandEvent&)
{
    OnToolClick();
    if (!m_viewer || !m_document)
        return;
    if (m_zoom == 0.75)
    {
        m_zoom = 1.0;
        SetCommandEnabled(cmd::ZoomIn, false);
    }
    else if (m_zoom == 0.5)
    {
        m_zoom = 0.75;
    }
    SetCommandEnabled(cmd::ZoomOut, true);
    m_viewer->SetZoom(m_zoom);
    m_viewer->Refresh();
}

void MainFrame::OnZoomOut(wxCommandEvent&)
{
    OnToolClick();
    if (!m_viewer || !m_document)
        return;
    if (m_zoom == 1.0)
    {
        m_zoom = 0.75;
    }
    else if (m_zoom == 0.75)
    {
        m_zoom = 0.5;
        SetCommandEnabled(cmd::ZoomOut, false);
    }
    SetCommandEnabled(cmd::ZoomIn, true);
    m_viewer->SetZoom(m_zoom);
    m_viewer->Refresh();
}

void MainFrame::OnFullScreen(wxCommandEvent&)
{
    OnToolClick();
    if (IsFullScreen())
    {
        ShowFullScreen(false);
        if (m_mainToolBar)
            m_mainToolBar->SetToolShortHelp(cmd::FullScreen, "Full Screen");
    }
    else
    {
        ShowFullScreen(true, wxFULLSCREEN_NOMENUBAR | wxFULLSCREEN_NOSTATUSBAR |
                                 wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
        if (m_mainToolBar)
            m_mainToolBar->SetToolShortHelp(cmd::FullScreen, "Exit Full Screen");
    }
}

void MainFrame::OnHelp(wxCommandEvent&)
{
    OnToolClick();
    if (m_openUrl)
        m_openUrl(WebHost::GetUrl(WebHost::HelpPage));
    Iconize(true);
}

// Internet commands.

bool MainFrame::DownloadURL(const wxString& url, const wxString& fileName, bool showSplash,
                            const DownloadLimits& limits)
{
    std::optional<DownloadSplash> splash;
    if (showSplash)
        splash.emplace();
    return HttpDownload::ToFile(url, fileName, limits) == HttpDownload::Result::Done;
}

void MainFrame::OnUpdate(wxCommandEvent&)
{
    OnToolClick();
    UpdateCheck::Run(this, m_openUrl);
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
        picture = std::make_unique<Image>(loaded);
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
    {
        wxMessageBox("Unable to download image.", "Error.", wxOK | wxCENTRE);
        return;
    }
    // Typing before the picture stays an undo step of its own.
    if (m_document->LogTextObjects())
        UpdateViewAndCreateBackup();
    picture->SetPosition(m_document->GetMargin().first, 120);
    picture->SetPageOn(m_viewer->GetActivePageNumber());
    if (m_document->Add(std::move(picture)))
        UpdateViewAndCreateBackup();
    else
        wxMessageBox(DocumentBase::TooManyObjectsMessage, "Message", wxOK | wxCENTRE);
}

void MainFrame::OnSpellCheck(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    if (m_spellingCheck)
        m_spellingCheck(*m_document);
    Refresh();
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
    if (m_document->LogTextObjects())
        UpdateViewAndCreateBackup();

    wxImage loaded;
    std::unique_ptr<Image> picture;
    if (PictureFile::Load(path, loaded) == PictureFile::Result::Loaded)
        picture = std::make_unique<Image>(loaded);
    // A file that does not decode, or a picture too large to hold, adds nothing.
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
    {
        wxMessageBox(PictureFile::NotSupportedMessage, "Error", wxOK | wxCENTRE);
    }
    else
    {
        picture->SetPosition(m_document->GetMargin().first, 120);
        picture->SetPageOn(m_viewer->GetActivePageNumber());
        if (m_document->Add(std::move(picture)))
            UpdateViewAndCreateBackup();
        else
            wxMessageBox(DocumentBase::TooManyObjectsMessage, "Message", wxOK | wxCENTRE);
    }
    m_viewer->Scroll(0, 0);
}

// Drawing tools and text format.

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

void MainFrame::OnTextBold(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    const bool on = GetBoldState();
    if (TextObject* box = GetActiveTextBox())
    {
        box->SetBoldOn(on);
        EnableSave(true);
    }
}

void MainFrame::OnTextItalic(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    const bool on = GetItalicState();
    if (TextObject* box = GetActiveTextBox())
    {
        box->SetItalicOn(on);
        EnableSave(true);
    }
}

void MainFrame::OnTextUnderlined(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    const bool on = GetUnderlineState();
    if (TextObject* box = GetActiveTextBox())
    {
        box->SetUnderlinedOn(on);
        EnableSave(true);
    }
}

void MainFrame::OnTextSubscript(wxCommandEvent&)
{
    OnToolClick();
    if (TextObject* box = GetActiveTextBox())
    {
        box->SetSubscriptOn();
        EnableSave(true);
    }
}

void MainFrame::OnTextSuperscript(wxCommandEvent&)
{
    OnToolClick();
    if (TextObject* box = GetActiveTextBox())
    {
        box->SetSuperscriptOn();
        EnableSave(true);
    }
}

void MainFrame::OnSelectFontColor(wxColourPickerEvent2&)
{
    OnToolClick();
    if (!m_document || !m_textColour)
        return;
    TextObject* box = GetActiveTextBox();
    if (!box)
        return;
    m_pauseTextColourChange = true;
    box->SetColour(m_textColour->GetColour());
    EnableSave(true);
    m_viewer->Refresh();
}

void MainFrame::ChangeFontStyle(wxCommandEvent&)
{
    TextObject* box = GetActiveTextBox();
    if (!box)
        return;
    m_pauseTextStyleChange = true;
    box->SetFontStyle(GetChosenFont());
    EnableSave(true);
}

void MainFrame::ChangeFontSize(wxCommandEvent&)
{
    TextObject* box = GetActiveTextBox();
    if (!box)
        return;
    m_pauseTextSizeChange = true;
    box->SetFontSize(GetChosenFont());
    EnableSave(true);
}

// The window's own events.

void MainFrame::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    wxColour colour = GetBackgroundColour();
    if (!colour.IsOk())
        colour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    const wxSize client = GetClientSize();
    dc.DrawRectangle(0, 0, client.x, client.y);
}

void MainFrame::OnEraseBackground(wxEraseEvent&)
{
    // Nothing: the paint covers the client area.
}

void MainFrame::OnMenuClose(wxMenuEvent&)
{
    OnToolClick();
    SetStatusText(HelpPrompt, 0);
}

void MainFrame::OnLeaveToolBar(wxCommandEvent& event)
{
    if (event.GetInt() == -1)
        SetStatusText(HelpPrompt, 0);
}

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(cmd::Spelling, MainFrame::OnSpellCheck)
    EVT_MENU(cmd::Italic, MainFrame::OnTextItalic)
    EVT_MENU(cmd::Underline, MainFrame::OnTextUnderlined)
    EVT_MENU(cmd::New, MainFrame::OnNew)
    EVT_MENU(cmd::Close, MainFrame::OnCloseAFile)
    EVT_MENU(cmd::Open, MainFrame::OnOpen)
    EVT_MENU(cmd::Save, MainFrame::OnSave)
    EVT_MENU(cmd::SaveAs, MainFrame::OnSaveAs)
    EVT_MENU(cmd::PrintPreview, MainFrame::OnPrintPreview)
    EVT_MENU(cmd::Print, MainFrame::OnPrint)
    EVT_MENU(cmd::PageSetup, MainFrame::OnSetMargin)
    EVT_MENU(cmd::About, MainFrame::OnAbout)
    EVT_MENU(cmd::Exit, MainFrame::OnQuit)
    EVT_MENU(cmd::Undo, MainFrame::OnUndo)
    EVT_MENU(cmd::Redo, MainFrame::OnRedo)
    EVT_COMBOBOX(cmd::FontFace, MainFrame::ChangeFontStyle)
    EVT_COMBOBOX(cmd::FontSize, MainFrame::ChangeFontSize)
    EVT_MENU(cmd::InternetImage, MainFrame::OnInsertInternetImage)
    EVT_MENU(cmd::InsertImage, MainFrame::OnInsertImage)
    EVT_MENU(cmd::ZoomIn, MainFrame::OnZoomIn)
    EVT_MENU(cmd::ZoomOut, MainFrame::OnZoomOut)
    EVT_MENU(cmd::FullScreen, MainFrame::OnFullScreen)
    EVT_MENU(cmd::Help, MainFrame::OnHelp)
    EVT_MENU(cmd::CheckForUpdates, MainFrame::OnUpdate)
    EVT_MENU(cmd::Line, MainFrame::OnInsertLine)
    EVT_MENU(cmd::Ellipse, MainFrame::OnInsertEllipse)
    EVT_MENU(cmd::Rectangle, MainFrame::OnInsertRectangle)
    EVT_MENU(cmd::Triangle, MainFrame::OnInsertTriangle)
    EVT_MENU(cmd::Diamond, MainFrame::OnInsertDiamond)
    EVT_PAINT(MainFrame::OnPaint)
    EVT_ERASE_BACKGROUND(MainFrame::OnEraseBackground)
    EVT_CLOSE(MainFrame::OnWindowClose)
    EVT_MENU_CLOSE(MainFrame::OnMenuClose)
    EVT_TOOL_ENTER(cmd::MainToolBar, MainFrame::OnLeaveToolBar)
    EVT_MENU(cmd::AddPage, MainFrame::OnAddPage)
    EVT_MENU(cmd::RemovePage, MainFrame::OnRemovePage)
    EVT_MENU(cmd::InsertTextBox, MainFrame::OnInsertText)
    EVT_MENU(cmd::Bold, MainFrame::OnTextBold)
    EVT_MENU(cmd::Subscript, MainFrame::OnTextSubscript)
    EVT_MENU(cmd::Superscript, MainFrame::OnTextSuperscript)
    EVT_COMMAND_COLOUR_CHANGED(cmd::TextColour, MainFrame::OnSelectFontColor)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
