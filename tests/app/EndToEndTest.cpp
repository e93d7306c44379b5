// The real program, started with a document on the same virtual display: its window must come up
// under the document's title without the start prompt, and close cleanly through the close box;
// also with options it does not know and with names beyond ASCII whatever the locale. Two programs
// on one file: the second save asks before it writes over the first, also when both save at the
// same moment, and a program killed in the middle of its save costs the other nothing.
#include "RealProgram.h"
#include "StandInLauncher.h"
#include "app/WebHost.h"
#include "support/ByteFolder.h"
#include "support/Desktop.h"
#include "support/FileBytes.h"
#include "support/OpenFiles.h"
#include "support/XScreen.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/TestData.h"
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

/// Lets events run until `done` or the time is up; answers `done`.
bool WaitFor(const std::function<bool()>& done, long milliseconds)
{
    return vellomy::test::WaitFor(done, milliseconds, 50);
}

/// The name of a case of a parameterized test: the letters and digits of its `what`.
struct CaseName
{
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string name;
        for (char ch : std::string(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        return name;
    }
};

using vellomy::test::EnvironmentWithLocale;
using vellomy::test::Program;

struct StartCase
{
    const char* what;
    /// The arguments; "@" stands for the document's name.
    std::vector<std::string> args;
    /// The document's name (UTF-8), in a folder of its own that is the program's working folder.
    std::string fileName;
    /// The locale variables the program gets.
    std::vector<std::string> locale;
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.what;
}

const StartCase startCases[] = {
    // a relative path with a blank, resolved against the program's working folder
    {"a plain name", {"@"}, "my week.puz", {"LANG=C.UTF-8"}},
    // an option the program does not know is no error
    {"an unknown option", {"--foo", "@"}, "my week.puz", {"LANG=C.UTF-8"}},
    // a name beyond ASCII, whatever the locale says of the encoding
    {"a name beyond ASCII without a locale",
     {"@"},
     reinterpret_cast<const char*>(u8"\u00dcbung f\u00fcr Klasse 3.puz"),
     {}},
    {"a name beyond ASCII in the C locale",
     {"@"},
     reinterpret_cast<const char*>(u8"\u00dcbung f\u00fcr Klasse 3.puz"),
     {"LC_ALL=C"}},
    {"a name beyond ASCII in a UTF-8 locale",
     {"@"},
     reinterpret_cast<const char*>(u8"\u00dcbung f\u00fcr Klasse 3.puz"),
     {"LANG=C.UTF-8"}},
};

class EndToEndTest : public testing::TestWithParam<StartCase>
{
};

TEST_P(EndToEndTest, TheProgramOpensTheDocumentItIsGivenAndClosesCleanly)
{
    const StartCase& c = GetParam();
    vellomy::test::XScreen display;
    ASSERT_TRUE(display.IsOpen());

    const vellomy::test::TempFolder folder;
    const wxString document = folder.File(wxString::FromUTF8(c.fileName));
    ASSERT_TRUE(
        wxCopyFile(wxString(vellomy::test::TestDataDir()) + "/app/three-pages.puz", document));

    std::vector<std::string> args = c.args;
    std::replace(args.begin(), args.end(), std::string("@"), c.fileName);
    Program program(folder.Path().ToStdString(wxConvUTF8), args, EnvironmentWithLocale(c.locale));
    ASSERT_TRUE(program.Started());

    vellomy::test::XScreen::Id window = 0;
    const std::string title = "Vellomy 1.1 - [" + c.fileName + "]";
    WaitFor(
        [&]
        { return program.Ended() || (window = display.Find(title)) || display.Find("Error") != 0; },
        30000);
    EXPECT_NE(window, 0u) << "no window with the document's title";
    EXPECT_FALSE(program.Ended()) << "the program ended early, status " << program.ExitCode();
    // The start prompt has the bare title; it must not come with a document given.
    EXPECT_EQ(display.Find("Vellomy 1.1"), 0u);
    EXPECT_EQ(display.Find("Error"), 0u) << "the document was refused";

    if (window)
    {
        display.AskToClose(window);
        const bool ended = WaitFor([&] { return program.Ended(); }, 15000);
        EXPECT_TRUE(ended) << "the program did not end after its window was closed";
        if (ended)
        {
            EXPECT_EQ(program.ExitCode(), 0);
        }
    }

    EXPECT_TRUE(wxFileName::FileExists(document)) << "the document is left alone";
}

INSTANTIATE_TEST_SUITE_P(Starts, EndToEndTest, testing::ValuesIn(startCases), CaseName());

/// A user's keyboard on a window of another program: the window gets the focus first, and each key
/// is pressed once the screen has shown what the last one did to the window's menus.
class KeyboardOn
{
public:
    KeyboardOn(vellomy::test::XScreen& display, vellomy::test::XScreen::Id window)
        : m_display(display), m_window(window)
    {
    }

    /// Raises the window and waits for its focus.
    bool Focus()
    {
        m_display.Activate(m_window);
        return WaitFor([&] { return m_display.ActiveWindow() == m_window; }, 5000);
    }

    /// A key whose effect the test waits for itself.
    void Char(int key) { m_keys.Char(key); }

    /// A key whose effect shows where the menus open: the next waits for it.
    void Press(int key)
    {
        const wxImage before = MenuCorner();
        m_keys.Char(key);
        if (!WaitFor([&] { return !Same(before, MenuCorner()); }, 5000))
            ADD_FAILURE() << "key " << key << " changed nothing on the screen";
    }

    /// Chooses the `item`th item (from 1; separators do not count) of the `menu`th menu (from 0)
    /// through the keyboard: F10, Right to the menu, Down to the item, Enter. A command that
    /// keeps the program busy (a save that waits for a file) leaves the screen as it is: then
    /// `busy` sends Enter without waiting for the screen.
    void Choose(int menu, int item, bool busy = false)
    {
        Press(WXK_F10);
        for (int i = 0; i < menu; ++i)
            Press(WXK_RIGHT);
        for (int i = 0; i < item; ++i)
            Press(WXK_DOWN);
        if (busy)
            m_keys.Char(WXK_RETURN);
        else
            Press(WXK_RETURN);
    }

    /// Answers the question in a message window titled `title`: `key` with `modifiers` pressed
    /// while it has the focus. Fails when it does not come, or when it does not go, unless the
    /// answer keeps the program `busy`.
    testing::AssertionResult Answer(const std::string& title, int key, int modifiers,
                                    bool busy = false)
    {
        vellomy::test::XScreen::Id question = 0;
        if (!WaitFor([&] { return (question = m_display.Find(title)) != 0; }, 15000))
            return testing::AssertionFailure() << "no window \"" << title << "\" came";
        if (!TakeKeyboard(question))
            return testing::AssertionFailure()
                   << "\"" << title << "\" never had the keyboard (the active window is "
                   << m_display.ActiveWindow() << ", the question " << question << ")";
        m_keys.Char(key, modifiers);
        if (!busy && !WaitFor([&] { return m_display.Find(title) == 0; }, 5000))
            return testing::AssertionFailure() << "\"" << title << "\" stayed after the key";
        return testing::AssertionSuccess();
    }

private:
    /// Waits until the `question` has the keyboard. A window manager that prevents focus
    /// stealing leaves a question without it when it comes while the manager still counts
    /// another program's window as the one the user works in, and marks it as wanting the
    /// user's eye: then the user clicks it.
    bool TakeKeyboard(vellomy::test::XScreen::Id question)
    {
        bool clicked = false;
        return WaitFor(
            [&]
            {
                if (m_display.ActiveWindow() == question)
                    return m_display.HasKeyboard(question);
                if (!clicked && m_display.DemandsAttention(question))
                {
                    m_display.Activate(question);
                    clicked = true;
                }
                return false;
            },
            5000);
    }

    /// Where the window's menus drop down, left of the font box.
    wxImage MenuCorner()
    {
        const wxRect client = m_display.Client(m_window);
        return m_display.Picture(wxRect(client.x, client.y, 440, 240));
    }
    static bool Same(const wxImage& a, const wxImage& b)
    {
        return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
    }

    vellomy::test::XScreen& m_display;
    vellomy::test::XScreen::Id m_window;
    wxUIActionSimulator m_keys;
};

// F1 was dead in the window of a program started with a document until the first click on the
// page, and after the message about a document it could not open: no control held the keyboard.
// The first key pressed reaches the window.
TEST(KeysFromTheStartTest, F1AsksTheBrowserLauncherRightAfterTheProgramStarts)
{
    struct Start
    {
        const char* what;
        const char* document; // copied to sheet.puz, which the program is given
        std::string title;    // of the window that F1 goes to
        bool refused;         // the program says that it cannot open the document
    };
    const Start starts[] = {
        {"with a document it opens", "three-pages.puz", "Vellomy 1.1 - [sheet.puz]", false},
        {"with a file that is no document, Enter on the message", "not-kvd.puz", "Vellomy 1.1",
         true},
    };
    for (const Start& start : starts)
    {
        SCOPED_TRACE(start.what);
        vellomy::test::XScreen display;
        ASSERT_TRUE(display.IsOpen());
        const vellomy::test::TempFolder folder;
        ASSERT_TRUE(wxCopyFile(wxString(vellomy::test::TestDataDir()) + "/app/" + start.document,
                               folder.File("sheet.puz")));
        const vellomy::test::StandInLauncher standIn(vellomy::test::StandInLauncher::Ends::Failing);
        Program program(folder.Path().ToStdString(), {"sheet.puz"},
                        EnvironmentWithLocale({"LANG=C.UTF-8"}));
        vellomy::test::XScreen::Id window = 0;
        ASSERT_TRUE(WaitFor([&] { return (window = display.Find(start.title)) != 0; }, 30000));
        KeyboardOn keys(display, window);
        if (start.refused)
        {
            ASSERT_TRUE(keys.Answer("Error", WXK_RETURN, wxMOD_NONE));
        }
        ASSERT_TRUE(WaitFor([&] { return display.ActiveWindow() == window; }, 10000))
            << "the window manager did not activate the window";

        keys.Char(WXK_F1);
        EXPECT_TRUE(WaitFor([&] { return standIn.Ran(); }, 10000)) << "F1 did nothing";
        EXPECT_EQ(standIn.Asked(),
                  "1\n" + vellomy::WebHost::GetUrl(vellomy::WebHost::HelpPage) + "\n");
        // The launcher finds no browser: the program says so, and the window stays to be closed.
        EXPECT_TRUE(keys.Answer(vellomy::WebBrowser::Caption, WXK_RETURN, wxMOD_NONE));

        display.AskToClose(window);
        EXPECT_TRUE(WaitFor([&] { return program.Ended(); }, 15000));
        EXPECT_EQ(program.ExitCode(), 0);
    }
}

/// The menus as the main window lays them out.
constexpr int FileMenu = 0;
constexpr int InsertMenu = 3;
constexpr int SaveItem = 3;    // New Puzzle, Open, Save
constexpr int SaveAsItem = 4;  // ..., Save As
constexpr int AddPageItem = 3; // Insert Image..., Insert Text Box, Add Page

using vellomy::test::FileBytes;

/// The pages a saved document holds, from its bytes; 0 when it says none.
int PagesIn(const std::string& document)
{
    const size_t at = document.find("<npages>");
    return at == std::string::npos ? 0 : std::atoi(document.c_str() + at + 8);
}

/// An advisory lock on a file as a save of another program takes it, while the object lives.
class HeldFile
{
public:
    explicit HeldFile(const wxString& path) : m_fd(open(path.fn_str(), O_RDONLY | O_CLOEXEC))
    {
        m_held = m_fd >= 0 && flock(m_fd, LOCK_EX) == 0;
    }
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool IsHeld() const { return m_held; }
    void Release()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    bool m_held = false;
};

/// One of the two programs on the document: its process, its window and its keyboard.
struct Side
{
    Program& program;
    vellomy::test::XScreen::Id window;
    KeyboardOn keys;
    int pages; // as its document has them now
};

// Two programs on one file: the first Save silently destroyed the other's saved work; saves that
// met lost one program's work while both said saved; a program killed in its save lost the
// other's.
TEST(TwoProgramsTest, EachSaveThatWouldWriteOverTheOthersAsksAndAKilledOneCostsNothing)
{
    vellomy::test::XScreen display;
    ASSERT_TRUE(display.IsOpen());
    const vellomy::test::TempFolder folder;
    const wxString document = folder.File("zwei.puz");
    ASSERT_TRUE(
        wxCopyFile(wxString(vellomy::test::TestDataDir()) + "/app/three-pages.puz", document));
    const std::string saved = "Vellomy 1.1 - [zwei.puz]";
    const std::string unsaved = "Vellomy 1.1 - *[zwei.puz] (unsaved)";
    const std::vector<std::string> environment = EnvironmentWithLocale({"LANG=C.UTF-8"});

    Program firstProgram(folder.Path().ToStdString(), {"zwei.puz"}, environment);
    vellomy::test::XScreen::Id firstWindow = 0;
    ASSERT_TRUE(WaitFor([&] { return (firstWindow = display.Find(saved)) != 0; }, 30000));
    Program secondProgram(folder.Path().ToStdString(), {"zwei.puz"}, environment);
    vellomy::test::XScreen::Id secondWindow = 0;
    const auto findSecond = [&]
    {
        for (vellomy::test::XScreen::Id window : display.ManagedWindows())
            if (window != firstWindow && display.Title(window) == saved)
                secondWindow = window;
        return secondWindow != 0 && !display.Client(secondWindow).IsEmpty();
    };
    ASSERT_TRUE(WaitFor(findSecond, 30000));
    Side first{firstProgram, firstWindow, KeyboardOn(display, firstWindow), 3};
    Side second{secondProgram, secondWindow, KeyboardOn(display, secondWindow), 3};

    const auto addPage = [&](Side& side)
    {
        ASSERT_TRUE(side.keys.Focus());
        side.keys.Choose(InsertMenu, AddPageItem);
        ++side.pages;
        ASSERT_TRUE(WaitFor([&] { return display.Title(side.window) == unsaved; }, 5000));
    };
    // Save from the menu, which then waits while the test holds the file; a side whose last
    // save is no longer on disk is asked first, and Yes sends it on.
    const auto saveWhileHeld = [&](Side& side, bool asked)
    {
        ASSERT_TRUE(side.keys.Focus());
        side.keys.Choose(FileMenu, SaveItem, !asked);
        if (asked)
        {
            ASSERT_TRUE(side.keys.Answer("Save", 'y', wxMOD_ALT, true));
        }
        EXPECT_TRUE(WaitFor(
            [&] { return vellomy::test::HoldsOpen(side.program.Pid(), document.ToStdString()); },
            10000))
            << "the save does not wait for the file held by another";
        EXPECT_EQ(display.Title(side.window), unsaved);
    };

    // The second adds a page and saves; the first, with two more pages, asks: No keeps the
    // second's work, Yes writes the first's.
    addPage(second);
    ASSERT_TRUE(second.keys.Focus());
    second.keys.Choose(FileMenu, SaveItem);
    ASSERT_TRUE(WaitFor([&] { return display.Title(secondWindow) == saved; }, 5000));
    EXPECT_EQ(PagesIn(FileBytes(document)), 4);
    addPage(first);
    addPage(first);
    first.keys.Choose(FileMenu, SaveItem);
    ASSERT_TRUE(first.keys.Answer("Save", WXK_RETURN, wxMOD_NONE));
    EXPECT_EQ(PagesIn(FileBytes(document)), 4);
    EXPECT_EQ(display.Title(firstWindow), unsaved);
    ASSERT_TRUE(first.keys.Focus());
    first.keys.Choose(FileMenu, SaveItem);
    ASSERT_TRUE(first.keys.Answer("Save", 'y', wxMOD_ALT));
    EXPECT_TRUE(WaitFor([&] { return display.Title(firstWindow) == saved; }, 5000));
    EXPECT_EQ(PagesIn(FileBytes(document)), 5);

    // Both save at the same moment, as the file another save held comes free: one writes, and
    // the other finds its work and asks.
    addPage(second); // 5 pages, its save of 4 no longer on disk
    addPage(first);  // 6 pages
    {
        HeldFile held(document);
        ASSERT_TRUE(held.IsHeld());
        saveWhileHeld(second, true);
        saveWhileHeld(first, false);
    }
    Side* writer = nullptr;
    vellomy::test::XScreen::Id question = 0;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            writer = display.Title(firstWindow) == saved    ? &first
                     : display.Title(secondWindow) == saved ? &second
                                                            : nullptr;
            return writer && (question = display.Find("Save")) != 0;
        },
        15000))
        << "not one saved and the other asking";
    Side& asker = writer == &first ? second : first;
    EXPECT_EQ(display.Title(asker.window), unsaved);
    EXPECT_EQ(PagesIn(FileBytes(document)), writer->pages) << "the saved window's work is gone";
    ASSERT_TRUE(asker.keys.Answer("Save", WXK_RETURN, wxMOD_NONE));
    EXPECT_EQ(PagesIn(FileBytes(document)), writer->pages);
    EXPECT_EQ(display.Title(asker.window), unsaved);
    ASSERT_TRUE(asker.keys.Focus());
    asker.keys.Choose(FileMenu, SaveItem);
    ASSERT_TRUE(asker.keys.Answer("Save", 'y', wxMOD_ALT));
    EXPECT_TRUE(WaitFor([&] { return display.Title(asker.window) == saved; }, 5000));
    EXPECT_EQ(PagesIn(FileBytes(document)), asker.pages);

    // The other is killed in its save, waiting for the file: the one that saved last saves
    // again, without a question, and the file holds its work.
    Side& victim = *writer;
    Side& survivor = asker;
    addPage(victim);
    addPage(survivor);
    {
        HeldFile held(document);
        ASSERT_TRUE(held.IsHeld());
        saveWhileHeld(victim, true);
        saveWhileHeld(survivor, false);
        victim.program.Kill();
    }
    EXPECT_TRUE(WaitFor([&] { return display.Title(survivor.window) == saved; }, 10000));
    EXPECT_EQ(display.Find("Save"), 0u);
    EXPECT_EQ(PagesIn(FileBytes(document)), survivor.pages);

    display.AskToClose(survivor.window);
    EXPECT_TRUE(WaitFor([&] { return survivor.program.Ended(); }, 15000));
    EXPECT_EQ(survivor.program.ExitCode(), 0);
}

/// Whether the process `pid` is stopped (by a signal), as /proc tells.
bool IsStopped(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t end = line.rfind(')');
    return end != std::string::npos && line.size() > end + 2 && line[end + 2] == 'T';
}

/// Where the slower of two programs that save as one new name stops, as a busy disk holds it
/// there: the variable of its environment that stops it, given the name chosen (the system's
/// bytes).
struct SlowerStop
{
    const char* what;
    std::function<std::string(const std::string& chosen)> stop;
};

void PrintTo(const SlowerStop& stop, std::ostream* out)
{
    *out << stop.what;
}

const SlowerStop slowerStops[] = {
    // Its dialog has looked whether a file has the name; the toolkit then writes its list of
    // recent files, which a busy disk holds for seconds, before the program takes the choice.
    {"as its file dialog closes",
     [](const std::string& chosen) { return "VELLOMY_STOP_AT_CHOICE=" + chosen; }},
    {"at its first write of the new worksheet",
     [](const std::string& chosen) { return "VELLOMY_STOP_AT_WRITE=1 " + chosen + ".saving-"; }},
};

class TwoProgramsSaveAsTest : public testing::TestWithParam<SlowerStop>
{
};

/// A window titled `title` on `display` that is not among `known`; 0 while there is none.
vellomy::test::XScreen::Id NewWindow(vellomy::test::XScreen& display, const std::string& title,
                                     const std::set<vellomy::test::XScreen::Id>& known)
{
    for (vellomy::test::XScreen::Id window : display.ManagedWindows())
        if (!known.count(window) && display.Title(window) == title)
            return window;
    return 0;
}

// Two windows chose File > Save As of one new name where no file stood; the slower one pressed
// Save first, the other a moment later. The other's save finished and its title said saved; then
// the first one's rename replaced it, its title said saved too, the other's worksheet existed
// nowhere and nobody was asked. Also when the other's save landed while the slower one's dialog
// closed, before the slower one looked at the name: it took the other's worksheet for the one
// its user agreed to replace. A save holds to what its user was shown: nothing, here; the later
// one asks as for a file another window saved.
TEST_P(TwoProgramsSaveAsTest, OfTwoWindowsThatSaveAsOneNewNameTheLaterAsksBeforeItReplacesTheOther)
{
    vellomy::test::XScreen display;
    ASSERT_TRUE(display.IsOpen());
    const vellomy::test::TempFolder folder;
    const wxString fixture = wxString(vellomy::test::TestDataDir()) + "/app/three-pages.puz";
    ASSERT_TRUE(wxCopyFile(fixture, folder.File("a.puz")));
    ASSERT_TRUE(wxCopyFile(fixture, folder.File("b.puz")));
    const std::string chosen = folder.File("same.puz").ToStdString();
    std::vector<std::string> environment = EnvironmentWithLocale({"LANG=C.UTF-8"});

    Program first(folder.Path().ToStdString(), {"a.puz"}, environment);
    vellomy::test::XScreen::Id firstWindow = 0;
    ASSERT_TRUE(
        WaitFor([&] { return (firstWindow = display.Find("Vellomy 1.1 - [a.puz]")) != 0; }, 30000));
    environment.push_back(std::string("LD_PRELOAD=") + VELLOMY_KILL_AT_WRITE);
    environment.push_back(GetParam().stop(chosen));
    Program slower(folder.Path().ToStdString(), {"b.puz"}, environment);
    vellomy::test::XScreen::Id slowerWindow = 0;
    ASSERT_TRUE(WaitFor([&] { return (slowerWindow = display.Find("Vellomy 1.1 - [b.puz]")) != 0; },
                        30000));
    KeyboardOn firstKeys(display, firstWindow);
    KeyboardOn slowerKeys(display, slowerWindow);

    // Each adds pages, the slower one two and the first one; the slower presses Save first.
    const auto addPage =
        [&](KeyboardOn& keys, vellomy::test::XScreen::Id window, const std::string& unsaved)
    {
        ASSERT_TRUE(keys.Focus());
        keys.Choose(InsertMenu, AddPageItem);
        ASSERT_TRUE(WaitFor([&] { return display.Title(window) == unsaved; }, 5000));
    };
    addPage(slowerKeys, slowerWindow, "Vellomy 1.1 - *[b.puz] (unsaved)");
    addPage(slowerKeys, slowerWindow, "Vellomy 1.1 - *[b.puz] (unsaved)");
    addPage(firstKeys, firstWindow, "Vellomy 1.1 - *[a.puz] (unsaved)");
    // The dialogs shown so far, such as the slower one's while it is stopped.
    std::set<vellomy::test::XScreen::Id> dialogs;
    const auto saveAs = [&](KeyboardOn& keys)
    {
        ASSERT_TRUE(keys.Focus());
        keys.Choose(FileMenu, SaveAsItem);
        vellomy::test::XScreen::Id dialog = 0;
        ASSERT_TRUE(
            WaitFor([&] { return (dialog = NewWindow(display, "Save As", dialogs)) != 0; }, 10000))
            << "no Save As dialog; the windows: "
            << [&]
        {
            std::string titles;
            for (vellomy::test::XScreen::Id window : display.ManagedWindows())
                titles += "\"" + display.Title(window) + "\" ";
            return titles;
        }();
        dialogs.insert(dialog);
        ASSERT_TRUE(WaitFor([&] { return display.HasKeyboard(dialog); }, 10000));
        wxUIActionSimulator typing;
        typing.Text(chosen.c_str());
        typing.Char(WXK_RETURN);
    };
    saveAs(slowerKeys);
    ASSERT_TRUE(WaitFor([&] { return IsStopped(slower.Pid()); }, 15000))
        << "the slower one did not stop " << GetParam().what;
    EXPECT_FALSE(wxFileExists(chosen));

    saveAs(firstKeys);
    ASSERT_TRUE(
        WaitFor([&] { return display.Title(firstWindow) == "Vellomy 1.1 - [same.puz]"; }, 10000));
    EXPECT_EQ(PagesIn(FileBytes(chosen)), 4);

    // The slower one goes on: it asks, and No keeps the other's worksheet.
    ASSERT_EQ(kill(slower.Pid(), SIGCONT), 0);
    ASSERT_TRUE(slowerKeys.Answer("Save", WXK_RETURN, wxMOD_NONE));
    EXPECT_EQ(PagesIn(FileBytes(chosen)), 4) << "the other's worksheet was replaced";
    EXPECT_EQ(display.Title(slowerWindow), "Vellomy 1.1 - *[b.puz] (unsaved)");
    EXPECT_EQ(display.Title(firstWindow), "Vellomy 1.1 - [same.puz]");

    // What the first saved opens again.
    display.AskToClose(firstWindow);
    ASSERT_TRUE(WaitFor([&] { return first.Ended(); }, 15000));
    Program again(folder.Path().ToStdString(), {"same.puz"},
                  EnvironmentWithLocale({"LANG=C.UTF-8"}));
    vellomy::test::XScreen::Id againWindow = 0;
    EXPECT_TRUE(WaitFor(
        [&] { return (againWindow = display.Find("Vellomy 1.1 - [same.puz]")) != 0; }, 30000));
    slower.Kill();
    again.Kill();
}

INSTANTIATE_TEST_SUITE_P(Stops, TwoProgramsSaveAsTest, testing::ValuesIn(slowerStops), CaseName());

/// What the file at `path` (the system's bytes) holds.
std::string BytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct NameCase
{
    const char* what;
    /// The argument, the system's bytes: the document's path from the program's working folder.
    std::string argument;
    /// The document's name as the title shows it, UTF-8.
    std::string shown;
    /// The locale variables the program gets.
    std::vector<std::string> locale;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.what;
}

const NameCase nameCases[] = {
    {"no UTF-8 in a UTF-8 locale", "caf\xe9.puz", "caf\\xe9.puz", {"LANG=C.UTF-8"}},
    {"no UTF-8 in the C locale", "caf\xe9.puz", "caf\\xe9.puz", {"LC_ALL=C"}},
    {"a folder that is no UTF-8", "d\xe9j\xe0/week.puz", "week.puz", {"LANG=C.UTF-8"}},
    {"UTF-8 beyond ASCII in the C locale",
     "\xc3\x9c"
     "bung.puz",
     "\xc3\x9c"
     "bung.puz",
     {"LC_ALL=C"}},
    {"255 bytes", std::string(251, 'n') + ".puz", std::string(251, 'n') + ".puz", {"LANG=C.UTF-8"}},
    {"a line break", "two\nlines.puz", "two\nlines.puz", {"LANG=C.UTF-8"}},
};

class NamesAtStartTest : public testing::TestWithParam<NameCase>
{
};

// "caf\xe9.puz" given on the command line under a UTF-8 locale was "No such file or directory":
// the toolkit drops an argument that is no text, and the name went through text and back.
TEST_P(NamesAtStartTest, TheDocumentNamedInBytesOpensIsSavedUnderExactlyThatNameAndOpensAgain)
{
    const NameCase& c = GetParam();
    vellomy::test::XScreen display;
    ASSERT_TRUE(display.IsOpen());
    const vellomy::test::ByteFolder folder;
    const std::string document =
        folder.Copy(c.argument, std::string(vellomy::test::TestDataDir()) + "/app/three-pages.puz");
    const std::string documentFolder = document.substr(0, document.rfind('/'));
    const std::set<std::string> names = vellomy::test::ByteFolder::NamesIn(documentFolder);
    const std::string saved = "Vellomy 1.1 - [" + c.shown + "]";
    const std::string unsaved = "Vellomy 1.1 - *[" + c.shown + "] (unsaved)";
    const std::vector<std::string> environment = EnvironmentWithLocale(c.locale);
    {
        Program program(folder.Path(), {c.argument}, environment);
        vellomy::test::XScreen::Id window = 0;
        ASSERT_TRUE(WaitFor(
            [&]
            { return program.Ended() || (window = display.Find(saved)) || display.Find("Error"); },
            30000));
        ASSERT_NE(window, 0u) << "no window with the document's title";
        KeyboardOn keys(display, window);
        ASSERT_TRUE(keys.Focus());
        keys.Choose(InsertMenu, AddPageItem);
        ASSERT_TRUE(WaitFor([&] { return display.Title(window) == unsaved; }, 5000));
        keys.Choose(FileMenu, SaveItem);
        ASSERT_TRUE(WaitFor([&] { return display.Title(window) == saved; }, 5000))
            << display.Title(window);
        EXPECT_EQ(PagesIn(BytesOf(document)), 4);
        EXPECT_EQ(vellomy::test::ByteFolder::NamesIn(documentFolder), names)
            << "another file appeared";
        display.AskToClose(window);
        ASSERT_TRUE(WaitFor([&] { return program.Ended(); }, 15000));
        EXPECT_EQ(program.ExitCode(), 0);
    }
    Program again(folder.Path(), {c.argument}, environment);
    vellomy::test::XScreen::Id window = 0;
    ASSERT_TRUE(WaitFor(
        [&] { return again.Ended() || (window = display.Find(saved)) || display.Find("Error"); },
        30000));
    EXPECT_NE(window, 0u) << "the saved document did not open again";
    EXPECT_EQ(display.Find("Error"), 0u);
    if (window)
    {
        display.AskToClose(window);
        EXPECT_TRUE(WaitFor([&] { return again.Ended(); }, 15000));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NamesAtStartTest, testing::ValuesIn(nameCases), CaseName());

// A named pipe given as the document: the program waited for a writer at the splash, for good.
TEST(UnusualPathAtStartTest, ThePipeGivenAsTheDocumentIsRefusedOverTheWindowAndTheProgramGoesOn)
{
    vellomy::test::XScreen display;
    ASSERT_TRUE(display.IsOpen());
    const vellomy::test::TempFolder folder;
    ASSERT_EQ(mkfifo(folder.File("f.puz").fn_str(), 0600), 0);
    Program program(folder.Path().ToStdString(wxConvUTF8), {"f.puz"}, EnvironmentWithLocale({}));
    ASSERT_TRUE(program.Started());

    vellomy::test::XScreen::Id message = 0;
    ASSERT_TRUE(
        WaitFor([&] { return program.Ended() || (message = display.Find("Error")); }, 30000))
        << "no message: the program waits on the pipe";
    ASSERT_NE(message, 0u) << "the program ended, status " << program.ExitCode();
    const vellomy::test::XScreen::Id window = display.Find("Vellomy 1.1");
    ASSERT_NE(window, 0u) << "no main window behind the message";
    // centred on the window, as the window manager frames both
    const wxRect box = display.Frame(message);
    const wxRect frame = display.Frame(window);
    const wxPoint offCentre =
        box.GetPosition() + box.GetSize() / 2 - frame.GetPosition() - frame.GetSize() / 2;
    EXPECT_LE(std::abs(offCentre.x), 30) << offCentre.x;
    EXPECT_LE(std::abs(offCentre.y), 30) << offCentre.y;

    KeyboardOn keys(display, window);
    EXPECT_TRUE(keys.Answer("Error", WXK_RETURN, wxMOD_NONE));
    EXPECT_FALSE(program.Ended()) << "the program ended with the message";
    EXPECT_EQ(display.Find("Vellomy 1.1"), window) << "the window went with the message";
    display.AskToClose(window);
    EXPECT_TRUE(WaitFor([&] { return program.Ended(); }, 15000));
    EXPECT_EQ(program.ExitCode(), 0);
}

} // namespace
