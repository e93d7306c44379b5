#pragma once
// The main window: menus, toolbars, the page view, the status bar and every document command.
#include "app/ComingPictures.h"
#include "app/CommandRules.h"
#include "app/HttpDownload.h"
#include "app/KeyboardReturn.h"
#include "app/PictureFile.h"
#include "app/StatusBarHost.h"
#include "document/QuestionFactory.h"
#include "document/Shapes.h"
#include "document/WordList.h"
#include "filesafety/FileIdentity.h"
#include "filesafety/FilePath.h"
#include "filesafety/FileStamp.h"
#include "filesafety/KeptCopyLook.h"
#include "filesafety/RetiringWorker.h"
#include "view/MainFrameServices.h"
#include "view/SaveOverQuestion.h"

#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vellomy
{

class Document;
class FontComboCtrl;
class Image;
class KVStatusBar;
class TextObject;
class Viewer;
class wxColourPicker;

/// The program's one main window. It keeps the open document (at most one), the page view and
/// the status bar, and carries the document's life: New, Open, Save, Close, undo, pages, Page
/// Setup, printing, zoom, pictures from files and from the internet, help and the update check.
class MainFrame : public wxFrame, public MainFrameServices, public StatusBarHost
{
public:
    /// The status-bar text while no help text is shown.
    static constexpr const char* HelpPrompt = "For help, press F1.";

    MainFrame(const wxString& title, const wxPoint& position, const wxSize& size);
    ~MainFrame() override;

    // Services to the page view.

    /// The undo checkpoint after a change: snapshot, layout, document unsaved, the commands'
    /// states, the view repainted.
    void UpdateViewAndCreateBackup() override;
    /// Marks the document unsaved by a change that no snapshot holds.
    void MarkUnsaved() override;
    void TextTyped() override;
    void TextUndone() override;
    /// Shows a size in page units as centimetres in the status bar.
    void SetObjectInfo(const wxPoint& position, const wxSize& size) override;
    /// Takes the size out of the status bar.
    void ClearObjectInfo() override;
    /// Shows a text box's format-state string on the toolbar.
    void SetFormatButtonsState(const wxString& state) override;
    /// Clears the pause flags: they belong to the text the choice was made for.
    void EndFormatPauses() override;
    /// The colour of the toolbar's text-colour drop-down; black without a toolbar.
    wxColour GetTextColour() override;

    /// Shows a page (from 1); the status bar's page buttons call it.
    void SetActivePage(int page) override;

    /// Turns the view's line, shape and text tools off: the first step of most commands.
    void OnToolClick();

    // The document's life.

    /// The New dialog; on OK a new, empty, unsaved document of the chosen project, and the
    /// project's step when one is set.
    void CreateNewDocument();
    /// The Open dialog: the chosen path, empty when cancelled.
    FilePath PromptForFile();
    /// Reads the file into a new document and shows it; "Invalid file format" when it cannot,
    /// or the system's reason when the file cannot be opened at all.
    /// Needs no document to be open.
    bool OpenFile(const FilePath& path);
    /// The question before an unsaved document is dropped: wxID_YES, wxID_NO or wxID_CANCEL.
    int VerifyClose();
    /// The close step of Close, New and Open: true when the document was closed.
    bool OnClose(wxCommandEvent& event);
    /// Drops the document without a question and resets the window.
    void CloseCurrentFile();

    // The puzzle steps that New runs: the kind's wizard, then the finished puzzle placed with its
    // clue boxes and word bank in one undo step. A cancelled wizard changes nothing.

    void AddCrosswordPuzzle();
    void AddCrissCrossPuzzle();
    void AddCrosticPuzzle();
    void AddMagicSquare();
    void AddWordSearch();
    /// A word bank box at the foot of the last page; nothing without a document.
    void AddWordBank(WordList& words);

    // The toolbar's text format.

    /// The font for new and typed text: the face box's face, the size box's size (kept within
    /// the program's range), bold, italic and underline from the tools.
    wxFont GetChosenFont() const override;
    bool GetBoldState() const override;
    bool GetItalicState() const override;
    bool GetUnderlineState() const override;

    /// Fetches an http or https address into a file (created, or emptied), with the
    /// "Downloading..." splash and the busy cursor when `showSplash`. True only when the whole
    /// body arrived with a success status within `limits`; otherwise the file is left empty.
    /// With `keepGoing` the download asks it between short waits and stops when it says so.
    static bool DownloadURL(const wxString& url, const FilePath& fileName, bool showSplash,
                            const DownloadLimits& limits = DownloadLimits(),
                            const HttpDownload::KeepGoing& keepGoing = {});
    /// DownloadURL into a temporary file of its own, then that file's bytes (at most
    /// `limits.maxBytes`) into `bytes`; the file is gone afterwards. False when either step fails.
    static bool DownloadBytes(const wxString& url, bool showSplash, const DownloadLimits& limits,
                              std::string& bytes, const HttpDownload::KeepGoing& keepGoing = {});

    /// Gives `control` of a window shown over this one the keyboard as soon as its window takes
    /// input, whichever control the toolkit chose meanwhile.
    void SendKeyboard(wxWindow& control) { m_keyboardReturn.Send(control); }

    // Hooks for the parts that come from other libraries.

    /// The step run after New makes a document of `project` (a puzzle wizard).
    void SetProjectStep(int project, std::function<void()> step);
    /// Checks the spelling of every text box of the document (Tools > Spelling).
    void SetSpellingCheck(std::function<void(Document&)> check);
    /// Opens a web address in the user's browser and answers whether a browser took it (the
    /// default uses the system's browser and tells the user when there is none).
    void SetUrlOpener(std::function<bool(const wxString&)> open);
    /// The kinds that Open can read; other libraries register theirs.
    QuestionFactory& GetFactory() { return m_factory; }
    /// Whether the kept copies that opens and saves were done with have all been retired.
    bool HasRetiredAll() { return m_retiring.Idle(); }
    /// Whether pictures of Insert Image or the picture search are still on their way to the page.
    bool HasComingPictures() const { return !m_comingPictures.IsEmpty(); }

    // State.

    Document* GetDocument() const { return m_document.get(); }
    Viewer* GetView() const { return m_viewer; }
    KVStatusBar* GetPageStatusBar() const { return m_statusBar; }
    wxToolBar* GetMainToolBar() const { return m_mainToolBar; }
    wxToolBar* GetShapeToolBar() const { return m_shapeToolBar; }
    wxComboBox* GetFontSizeBox() const { return m_fontSize; }
    FontComboCtrl* GetFontFaceBox() const { return m_fontFace; }
    wxColourPicker* GetTextColourPicker() const { return m_textColour; }
    wxColourDialog* GetColourDialog() const { return m_colourDialog; }
    double GetZoom() const { return m_zoom; }
    /// The file the open document was read from or last saved as.
    const FilePath& GetFilePath() const { return m_filePath; }
    /// Where the picture dialog opens next.
    FilePath GetPictureFolder() const;

private:
    // The command table names the handlers below.
    friend class CommandTable;

    void CreateMenu();
    void BuildToolBars();
    /// Every command of the table reaches its handler, also through its key.
    void BindCommands();

    // Handlers: the commands' (named by the command table) and the window's own events'.
    void OnSpellCheck(wxCommandEvent& event);
    void OnTextItalic(wxCommandEvent& event);
    void OnTextUnderlined(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnCloseAFile(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnSetMargin(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void ChangeFontStyle(wxCommandEvent& event);
    void ChangeFontSize(wxCommandEvent& event);
    void OnInsertInternetImage(wxCommandEvent& event);
    void OnInsertImage(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnFullScreen(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnUpdate(wxCommandEvent& event);
    void OnInsertLine(wxCommandEvent& event);
    void OnInsertEllipse(wxCommandEvent& event);
    void OnInsertRectangle(wxCommandEvent& event);
    void OnInsertTriangle(wxCommandEvent& event);
    void OnInsertDiamond(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnWindowClose(wxCloseEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    void OnLeaveToolBar(wxCommandEvent& event);
    void OnAddPage(wxCommandEvent& event);
    void OnRemovePage(wxCommandEvent& event);
    void OnInsertText(wxCommandEvent& event);
    void OnTextBold(wxCommandEvent& event);
    void OnTextSubscript(wxCommandEvent& event);
    void OnTextSuperscript(wxCommandEvent& event);
    void OnSelectFontColor(wxCommandEvent& event);

    /// The file whose open passed over kept copies that may be its own, which another program
    /// held, and those copies.
    struct PassedOverCopies
    {
        FileIdentity file;
        std::vector<KeptCopyLook::Held> held;
    };

    /// Reads the file at `path` for OpenFile, once what a save cut short left of it has been
    /// offered back; the status bar says when it waits for another window or program that saves
    /// the file. Answers the document, the file as it was read (`stamp`) and the kept copies the
    /// look passed over (`passedOver`), or null with what the user is told in `message`. The
    /// file is let go before the answer, so that no save waits while the user reads the message.
    std::unique_ptr<Document> ReadDocument(const FilePath& path, std::optional<FileStamp>& stamp,
                                           std::optional<PassedOverCopies>& passedOver,
                                           wxString& message);
    /// Shows a new or opened document in the page view, which takes the keyboard as soon as the
    /// window takes input: every way a document comes ends here.
    void ShowDocument();
    /// Save: writes to the remembered file, or runs Save As for a document without a name.
    /// True when the document is saved afterwards.
    bool SaveDocument();
    /// Save As: asks for a file and writes there. True when the document was written.
    bool SaveDocumentAs();
    /// Whether a save may replace the file at `path`: false when it is, under any of its names,
    /// the file whose open passed over kept copies that may be its own (m_passedOver) and
    /// another program holds one still, of which the user is told. A copy is offered first
    /// where it is found; a file gone from its path is asked about as any save asks.
    bool MayReplaceAfterKeptCopies(const FilePath& path);
    /// Writes the document to `path` through WriteDocument.
    SaveOverQuestion::Write WriterTo(const FilePath& path);
    /// Writes the document to `path` while the file there is as `expected`; tells the user when
    /// that failed, and why, unless the file was not as expected (`conflict` then says how).
    bool WriteDocument(const FilePath& path, const ExpectedFile& expected,
                       FileStamp::Change& conflict);
    /// Marks the document saved as its current snapshot.
    void MarkSaved();
    /// The undo checkpoint without calling the document changed: snapshot and layout, the view
    /// asked to repaint (UpdateViewAndCreateBackup announces the change besides).
    void TakeCheckpoint();
    /// The saved flag for a state the snapshots know about (not a new change), and the
    /// commands' states that follow from it.
    void ShowSaveState(bool saved);
    /// Whether the document as shown is what its file holds: the shown snapshot is the one it was
    /// saved at, no text box changed since that snapshot, and nothing outside the snapshots
    /// changed since the save.
    bool MatchesFile() const;
    /// After a command that may have changed the text of a box (a format command): whether any
    /// box now differs from its snapshot decides Redo and the saved flag.
    void ShowTextChanges();
    /// After Undo and Redo: status bar, view and the commands' states.
    void ShowRestoredSnapshot();
    /// Typing and formats since the last checkpoint become an undo step of its own, before a
    /// command changes or saves the document.
    void CheckpointTyping();
    /// Zoom back to 1.0 for a new or opened document.
    void ResetZoom();
    /// Zoom In (`step` 1) and Zoom Out (-1): the next zoom level that way, when there is one.
    void StepZoom(int step);
    bool IsLargestZoom() const;
    bool IsSmallestZoom() const;
    /// Puts a picture at the left margin of the page shown, as one undo step; tells the user
    /// when the document holds no more objects.
    void PlacePicture(std::unique_ptr<Image> picture);
    /// Decodes picture bytes off the window's thread and places the picture when it comes; tells
    /// the user `failure` under `caption` when it cannot be read.
    void AwaitPicture(std::string bytes, const wxString& failure, const wxString& caption);
    /// Tells the user under `caption` why a picture cannot be had: the reason for one the
    /// document cannot hold (announced at `size`), `failure` for any other.
    void TellNoPicture(PictureFile::Result result, const wxSize& size, const wxString& failure,
                       const wxString& caption);
    /// The shape tool of `kind`, when a document is open.
    void ArmShapeTool(Shapes kind);
    /// The text box being edited, or null.
    TextObject* GetActiveTextBox() const;
    /// Runs `change` on the text box being edited and marks the document unsaved when that
    /// changed its text or format; false, and nothing done, without such a box.
    bool ChangeActiveTextBox(const std::function<void(TextObject&)>& change);
    /// The state that decides which commands respond.
    CommandContext GetCommandContext() const;
    /// Switches every menu item and tool to the state the rules give for the window's state:
    /// called after each change of that state.
    void ShowCommandStates();
    /// Takes the colour dialog back from the rest of the program and destroys it: on closing
    /// and on destruction.
    void ReleaseSharedServices();

    wxMenuBar* m_menuBar = nullptr;
    wxToolBar* m_mainToolBar = nullptr;
    wxToolBar* m_shapeToolBar = nullptr;
    FilePath m_filePath;
    /// The file at m_filePath as this window last read or wrote it; none without such a file.
    std::optional<FileStamp> m_fileStamp;
    /// The file whose open passed over kept copies that may be its own, which another program
    /// held: a save that would replace that file looks at its kept copies again first, and
    /// waits while one is held. None when there is none.
    std::optional<PassedOverCopies> m_passedOver;
    /// Retires the kept copies that opens and saves are done with, while the window goes on.
    RetiringWorker m_retiring;
    /// The pictures of Insert Image and the picture search on their way to the page.
    ComingPictures m_comingPictures;
    wxComboBox* m_fontSize = nullptr;
    FontComboCtrl* m_fontFace = nullptr;
    double m_zoom = 1.0;
    wxColourPicker* m_textColour = nullptr;

    std::unique_ptr<Document> m_document;
    Viewer* m_viewer = nullptr;
    KVStatusBar* m_statusBar = nullptr;
    wxColourDialog* m_colourDialog = nullptr;
    /// Empty until a picture was chosen; then that picture's folder.
    FilePath m_pictureFolder;
    bool m_pauseTextSizeChange = false;
    bool m_pauseTextStyleChange = false;
    bool m_pauseTextColourChange = false;
    /// A text box changed since the last snapshot was taken or restored (typing or a format).
    bool m_typingUnrecorded = false;
    /// The step (DocumentBase::GetStep) the document was last saved at; -1 when no snapshot
    /// matches the file (never saved, or changed since in a way that undo does not reach). A save
    /// first records the text boxes' changes, so that a snapshot holds what the file holds.
    int m_savedHistoryIndex = -1;

    QuestionFactory m_factory;
    std::map<int, std::function<void()>> m_projectSteps;
    std::function<void(Document&)> m_spellingCheck;
    std::function<bool(const wxString&)> m_openUrl;
    /// Every window of the program keeps its keyboard place through the waits that disable it.
    KeyboardReturn m_keyboardReturn;

    wxDECLARE_CLASS(MainFrame);
    wxDECLARE_NO_COPY_CLASS(MainFrame);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
