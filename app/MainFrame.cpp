// The main window: construction, command states and dispatch, the view's services, the hooks and
// the event table of the window's own events. The commands are defined in CommandTable; their
// handlers live in MainFrameFile, -Edit, -View, -Insert, -Format and -Help.
#include "app/MainFrame.h"

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/DocumentCommands.h"
#include "app/DocumentKinds.h"
#include "app/FileDialogs.h"
#include "app/KVStatusBar.h"
#include "app/MenuLayout.h"
#include "app/PuzzleSteps.h"
#include "app/ToolBarLayout.h"
#include "app/ViewHooks.h"
#include "app/WebBrowser.h"
#include "document/Document.h"
#include "document/Shapes.h"
#include "resources/Pictures.h"
#include "textbox/TextBoxKinds.h"
#include "view/FontComboCtrl.h"
#include "view/SharedColourDialog.h"
#include "view/Viewer.h"
#include "view/colourpicker.h"

#include <wx/accel.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <vector>

namespace vellomy
{

wxIMPLEMENT_CLASS(MainFrame, wxFrame);

namespace
{

constexpr double kInchesPerCentimetre = 0.393700787;

} // namespace

MainFrame::MainFrame(const wxString& title, const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, "frame"),
      m_openUrl([this](const wxString& url) { return WebBrowser::Open(url, this); })
{
    SetIcon(Pictures::GetIcon("mainicon"));
    BindCommands();

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_shapeToolBar = ToolBarLayout::BuildShapeToolBar(this);
    m_viewer = new Viewer(this, *this);
    m_viewer->SetHooks(MakeViewerHooks());
    m_spellingCheck = [](Document& document) { CheckDocumentSpelling(document); };
    sizer->Add(m_shapeToolBar, 0, wxEXPAND | wxALL, 0);
    sizer->Add(m_viewer, 1, wxEXPAND | wxALL, 0);
    SetSizer(sizer);
    RegisterDocumentKinds(m_factory, m_viewer);

    wxColourData colours;
    colours.SetChooseFull(true);
    m_colourDialog = new wxColourDialog(this, &colours);
    m_colourDialog->Centre(wxBOTH);
    m_colourDialog->SetTitle("Select A Color");
    SharedColourDialog::Set(m_colourDialog);

    BuildToolBars();
    // The page view has the keys (F1 among them) also without a document, after a closed one or
    // a dialog; the toolbars' controls only borrow them.
    m_keyboardReturn.SetHome(*m_viewer);
    m_keyboardReturn.Lend(*m_mainToolBar);
    m_keyboardReturn.Lend(*m_shapeToolBar);
    CreateMenu();
    ShowCommandStates();

    m_statusBar = new KVStatusBar(this, this);
    SetStatusBar(m_statusBar);
    SetStatusText(HelpPrompt, 0);
    PuzzleSteps::Install(*this);
}

MainFrame::~MainFrame()
{
    ReleaseSharedServices();
    // The view goes with the window's children; it must not show a document that is gone.
    if (m_viewer)
        m_viewer->SetDocument(nullptr);
}

void MainFrame::ReleaseSharedServices()
{
    SharedColourDialog::Set(nullptr);
    // The native colour dialog is not among the window's children, so it would outlive the
    // window when it is destroyed without being closed.
    if (m_colourDialog)
        m_colourDialog->Destroy();
    m_colourDialog = nullptr;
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

void MainFrame::BindCommands()
{
    std::vector<wxAcceleratorEntry> keys;
    for (const Command& command : CommandTable::GetAll())
    {
        if (command.handler)
            Bind(wxEventTypeTag<wxCommandEvent>(command.event), command.handler, this, command.id);
        if (command.key)
            keys.emplace_back(wxACCEL_NORMAL, command.key, command.id);
    }
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
}

// Command states.

CommandContext MainFrame::GetCommandContext() const
{
    CommandContext state;
    state.largestZoom = IsLargestZoom();
    state.smallestZoom = IsSmallestZoom();
    if (!m_document)
        return state;
    state.documentOpen = true;
    state.saved = m_document->IsSaved();
    state.pageCount = m_document->GetNumPages();
    state.historyIndex = m_document->GetHistoryIndex();
    state.historySize = m_document->GetHistorySize();
    state.typingUnrecorded = m_typingUnrecorded;
    return state;
}

void MainFrame::ShowCommandStates()
{
    DocumentCommands::Apply(CommandRules::Decide(GetCommandContext()), m_menuBar, m_mainToolBar,
                            m_shapeToolBar);
}

void MainFrame::ShowSaveState(bool saved)
{
    if (m_document)
        m_document->SetIsSaved(saved);
    ShowCommandStates();
}

void MainFrame::MarkUnsaved()
{
    ShowSaveState(false);
    // A change announced here (a shape's format, Page Setup, a puzzle's options) is outside the
    // snapshots, so no snapshot stands for the saved file any more.
    m_savedHistoryIndex = -1;
}

void MainFrame::MarkSaved()
{
    ShowSaveState(true);
    if (m_document)
        m_savedHistoryIndex = m_document->GetStep();
}

void MainFrame::TextTyped()
{
    // The next checkpoint records the typing, so the saved snapshot still counts.
    m_typingUnrecorded = true;
    ShowSaveState(false);
}

void MainFrame::TextUndone()
{
    ShowTextChanges();
}

void MainFrame::ShowTextChanges()
{
    m_typingUnrecorded = m_document && m_document->HasUnrecordedText();
    ShowSaveState(MatchesFile());
}

bool MainFrame::MatchesFile() const
{
    return m_document && m_savedHistoryIndex >= 0 && m_document->GetStep() == m_savedHistoryIndex &&
           !m_typingUnrecorded;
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
    TakeCheckpoint();
    ShowSaveState(false);
}

void MainFrame::TakeCheckpoint()
{
    if (!m_document || !m_statusBar)
        return;
    // The snapshot the file was saved at is dropped when it lies past the current one.
    if (m_savedHistoryIndex > m_document->GetStep())
        m_savedHistoryIndex = -1;
    m_document->Log();
    m_typingUnrecorded = false;
    m_document->SetLayout();
    if (m_viewer)
        m_viewer->Refresh(true);
}

void MainFrame::CheckpointTyping()
{
    if (m_document && m_document->LogTextObjects())
        UpdateViewAndCreateBackup();
    // Text that changed and came back as it was needs no step.
    m_typingUnrecorded = false;
}

void MainFrame::SetObjectInfo(const wxPoint&, const wxSize& size)
{
    if (!m_statusBar)
        return;
    const wxSize ppi = wxClientDC(this).GetPPI();
    m_statusBar->SetSize(size.x / (ppi.x * kInchesPerCentimetre),
                         size.y / (ppi.y * kInchesPerCentimetre));
}

void MainFrame::ClearObjectInfo()
{
    if (m_statusBar)
        m_statusBar->ClearSize();
}

wxColour MainFrame::GetTextColour()
{
    if (!m_mainToolBar || !m_textColour)
        return wxColour(0, 0, 0, wxALPHA_OPAQUE);
    return m_textColour->GetColour();
}

void MainFrame::SetActivePage(int page)
{
    if (!m_viewer || !m_document)
        return;
    m_viewer->SetActivePage(page);
    m_document->SetAllLabelsEditState(false);
    Refresh(true);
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

void MainFrame::SetUrlOpener(std::function<bool(const wxString&)> open)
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

FilePath MainFrame::GetPictureFolder() const
{
    return m_pictureFolder.empty() ? FilePath::FromText(FileDialogs::GetPicturesFolder())
                                   : m_pictureFolder;
}

// The window's own events.

void MainFrame::OnPaint(wxPaintEvent&)
{
    // The platform buffers the paint and shows only the part that needs it; painting into a
    // picture of the whole window first would cost every key the whole window.
    wxPaintDC dc(this);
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
    EVT_PAINT(MainFrame::OnPaint)
    EVT_ERASE_BACKGROUND(MainFrame::OnEraseBackground)
    EVT_CLOSE(MainFrame::OnWindowClose)
    EVT_MENU_CLOSE(MainFrame::OnMenuClose)
    EVT_TOOL_ENTER(cmd::MainToolBar, MainFrame::OnLeaveToolBar)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
