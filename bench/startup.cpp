// The program started with a worksheet on its command line, as a user opens a file, timed from
// the start until its window shows the page painted, and then the steps a user takes next, each
// from the click, the key or the wheel until the screen shows it: in a text box, a click into its
// first line and a letter deleted there (a box at its bound has no room for one typed), then
// Ctrl+End, Ctrl+Home, Right and another letter deleted; in a puzzle, the status bar's Next Page;
// then a step of the mouse wheel over the page, View > Zoom Out, and File > Print Preview until
// the preview shows its page. In a text box of millions of characters also a letter typed (or the
// message that the box has no room for it), Ctrl+Right, Shift+Ctrl+End and File > Save until the
// file is written. Worksheets: one text box holding as many characters as a box takes (words that
// seldom repeat, stored in one element as earlier versions wrote a pasted text), in Latin and in
// Cyrillic letters, one of twenty million Latin characters, one of fifty thousand short paragraphs,
// one of five million characters of Chinese as written (ideographs among their punctuation), and
// a crossword and a magic square whose clues (such words too) fill what a list holds. A small
// worksheet started the same way once in the run is the rows' control (a text box on the first of
// two pages: it takes every step). Each start and step is judged as bench/StepJudgment.h judges
// (what the program cost: its processor time, every thread, and the time it waited on nothing the
// machine did): the row's start against its budget, the page within 2 s of the control's; each of
// its steps against half a second; and the control's against what they cost today. A row fails
// where the window never showed the page or a step showed nothing, and where one of them cost more
// than its budget or today's figure allows; its message then names every figure. Counters: the cost
// of each, and `over_budget`. A print is timed where the program is driven from within, by
// bench_worksheets: the print dialog is the desktop's own.
#include "app/Product.h"
#include "bench/StepClock.h"
#include "bench/StepJudgment.h"
#include "support/XScreen.h"
#include "tests/support/HostileRichText.h"
#include "tests/support/LargestWorksheets.h"
#include "tests/support/Prose.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Last: the X headers define names that the toolkit's headers use otherwise.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vellomy
{
namespace
{

constexpr long GiveUpMilliseconds = 60000;
constexpr long BudgetOverControlMilliseconds = 2000;
constexpr long BudgetStepMilliseconds = 500;

// The program started on the display with the worksheet; ended when the row is done.
class Started
{
public:
    explicit Started(const std::string& path)
    {
        m_pid = fork();
        if (m_pid == 0)
        {
            execl(VELLOMY_PROGRAM, VELLOMY_PROGRAM, path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Started()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool Runs() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }
    pid_t Process() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// Looks every `poll` milliseconds. Each look asks the X server for a picture of the screen, work
// that a step's idle time leaves out as it does the server's work for the program: the fewer, the
// less of the program's own waiting is taken for the server's.
bool WaitFor(const std::function<bool()>& done, long poll = 20)
{
    const wxStopWatch clock;
    while (!done())
    {
        if (clock.Time() > GiveUpMilliseconds)
            return false;
        wxMilliSleep(poll);
    }
    return true;
}

bool Same(const wxImage& one, const wxImage& other)
{
    return one.IsOk() && other.IsOk() && one.GetSize() == other.GetSize() &&
           std::equal(one.GetData(), one.GetData() + 3 * one.GetWidth() * one.GetHeight(),
                      other.GetData());
}

// Whether at least `most` pixels of the two pictures of one size differ: more than a caret
// that blinks changes.
bool ManyDiffer(const wxImage& one, const wxImage& other, int most)
{
    if (!one.IsOk() || !other.IsOk() || one.GetSize() != other.GetSize())
        return true;
    int differ = 0;
    const unsigned char* a = one.GetData();
    const unsigned char* b = other.GetData();
    for (int i = 0; i < one.GetWidth() * one.GetHeight() && differ < most; ++i, a += 3, b += 3)
        differ += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
    return differ >= most;
}

// Dark pixels of a picture: text and the lines of a grid.
int Ink(const wxImage& picture)
{
    int ink = 0;
    const unsigned char* pixel = picture.IsOk() ? picture.GetData() : nullptr;
    for (int i = 0; pixel && i < picture.GetWidth() * picture.GetHeight(); ++i, pixel += 3)
        ink += pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 60;
    return ink;
}

// A user before the program's window, through the X server: what the screen shows, and the
// keys and the wheel sent as a hand sends them.
class User
{
public:
    bool CanSee() { return m_screen.IsOpen(); }

    /// Waits until the window of `title` shows its page; false when `running` ends first.
    bool SeesThePage(const std::string& title, const std::function<bool()>& running)
    {
        // The window is looked for, through every window on the screen, until it is found.
        const auto shown = [&]
        { return (m_window || (m_window = m_screen.Find(title)) != 0) && Ink(Page()) > 200; };
        return WaitFor([&] { return !running() || shown(); }, 50) && running();
    }

    /// A step of the wheel over the page, until the page moved.
    bool TurnsTheWheel()
    {
        const wxImage before = Page();
        const wxRect page = PageArea();
        XTestFakeMotionEvent(m_display, -1, page.x + page.width / 2, page.y + page.height / 2, 0);
        XTestFakeButtonEvent(m_display, 5, True, 0);
        XTestFakeButtonEvent(m_display, 5, False, 0);
        XFlush(m_display);
        return WaitFor([&] { return !Same(before, Page()); });
    }

    /// A click on the first dark pixel of the page (the first line of the text at its top),
    /// until the page shows it changed: the box edited.
    bool ClicksIntoTheText()
    {
        const wxImage before = Page();
        const wxPoint ink = FirstInk(before);
        if (ink == wxDefaultPosition)
            return false;
        const wxRect page = PageArea();
        XTestFakeMotionEvent(m_display, -1, page.x + ink.x + 1, page.y + ink.y + 2, 0);
        XTestFakeButtonEvent(m_display, 1, True, 0);
        XTestFakeButtonEvent(m_display, 1, False, 0);
        XFlush(m_display);
        return WaitFor([&] { return !Same(before, Page()); });
    }

    /// Keys typed, until the page changed more than a blinking caret changes it.
    bool Types(const std::vector<KeySym>& keys)
    {
        const wxImage before = Page();
        Sends(keys, false);
        return WaitFor([&] { return ManyDiffer(before, Page(), ChangedPixels); });
    }

    /// Keys typed together with Ctrl (`withControl`) or not, without waiting.
    void Sends(const std::vector<KeySym>& keys, bool withControl)
    {
        for (const KeySym key : keys)
        {
            if (withControl)
                Hold(XK_Control_L, true);
            Key(key);
            if (withControl)
                Hold(XK_Control_L, false);
        }
    }

    /// The key with Ctrl held, `times` times, until the page changed more than a blinking caret
    /// changes it.
    bool TypesWithControl(KeySym key, size_t times = 1)
    {
        const wxImage before = Page();
        Sends(std::vector<KeySym>(times, key), true);
        return WaitFor([&] { return ManyDiffer(before, Page(), ChangedPixels); });
    }

    /// The key with Ctrl held, until a program holds the clipboard (none did before).
    bool CopiesWithControl(KeySym key)
    {
        const Atom clipboard = XInternAtom(m_display, "CLIPBOARD", False);
        Sends({key}, true);
        return WaitFor([&] { return XGetSelectionOwner(m_display, clipboard) != None; });
    }

    /// The key with Ctrl and Shift held, without waiting.
    void SendsWithShift(KeySym key)
    {
        Hold(XK_Shift_L, true);
        Sends({key}, true);
        Hold(XK_Shift_L, false);
    }

    /// The key typed, until the page changed more than a blinking caret changes it or a window
    /// of `refusal` shows (`met` then tells so).
    bool TypesOrMeets(KeySym key, const std::string& refusal, bool& met)
    {
        const wxImage before = Page();
        Sends({key}, false);
        return WaitFor(
            [&]
            {
                met = m_screen.Find(refusal) != 0;
                return met || ManyDiffer(before, Page(), ChangedPixels);
            });
    }

    /// Waits until two looks at the page, a poll apart, differ no more than a blinking caret
    /// makes them: a click shows its change in more than one painting.
    bool SeesThePageSettle()
    {
        wxImage last;
        return WaitFor(
            [&]
            {
                wxImage now = Page();
                const bool settled = last.IsOk() && !ManyDiffer(last, now, ChangedPixels);
                last = now;
                return settled;
            },
            100);
    }

    /// Closes the window of `title` with Return, until it is gone.
    bool Closes(const std::string& title)
    {
        Key(XK_Return);
        return WaitFor([&] { return m_screen.Find(title) == 0; });
    }

    /// A click on the status bar's Next Page button, until the page shown changed.
    bool TurnsThePage()
    {
        const wxImage before = Page();
        // The button stands second in the status bar's middle field, which starts two sevenths
        // along it.
        const wxRect client = m_screen.Client(m_window);
        XTestFakeMotionEvent(m_display, -1, client.x + 2 * client.width / 7 + NextButtonX,
                             client.GetBottom() - StatusBarMiddle, 0);
        XTestFakeButtonEvent(m_display, 1, True, 0);
        XTestFakeButtonEvent(m_display, 1, False, 0);
        XFlush(m_display);
        return WaitFor([&] { return ManyDiffer(before, Page(), ChangedPixels); });
    }

    /// Opens menu `menu` (from 0) with F10 and goes up to its `fromFoot`th item counted from
    /// its foot (from 1): counted from the foot, as the items above stand out of reach while they
    /// are greyed (Save, until something changed; Zoom In, at the largest zoom), and the menu
    /// opens on none of its items. Each key goes once the screen showed the last; false when one
    /// changed nothing.
    bool OpensMenuAt(int menu, int fromFoot)
    {
        bool shown = Press(XK_F10);
        for (int i = 0; shown && i < menu; ++i)
            shown = Press(XK_Right);
        for (int i = 0; shown && i < fromFoot; ++i)
            shown = Press(XK_Up);
        return shown;
    }

    /// Return on the item the menu shows, then waits until `done`.
    bool Chooses(const std::function<bool()>& done)
    {
        Key(XK_Return);
        return WaitFor(done);
    }

    /// The right half of the page view, where no menu drops down.
    wxImage RightOfThePage()
    {
        const wxRect page = PageArea();
        return m_screen.Picture(
            wxRect(page.x + page.width / 2, page.y, page.width / 2, page.height));
    }

    /// Whether a window of `title` shows a page (its text or grid).
    bool SeesAPageIn(const std::string& title)
    {
        const test::XScreen::Id window = m_screen.Find(title);
        return window && Ink(m_screen.Picture(m_screen.Client(window))) > 1000;
    }

private:
    // More pixels than a blinking caret changes.
    static constexpr int ChangedPixels = 200;
    // Where the Next Page button's middle stands in the status bar's middle field, and the
    // status bar's middle above the window's foot.
    static constexpr int NextButtonX = 36;
    static constexpr int StatusBarMiddle = 12;

    static bool Dark(const unsigned char* pixel)
    {
        return pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 60;
    }
    // The first dark pixel of the picture, row by row, outside the lines that run down all of
    // it (the page's edges).
    static wxPoint FirstInk(const wxImage& picture)
    {
        const int width = picture.GetWidth();
        const int height = picture.GetHeight();
        const unsigned char* data = picture.GetData();
        const auto pixel = [&](int x, int y) { return data + 3 * (y * width + x); };
        std::vector<bool> edge(static_cast<size_t>(width));
        for (int x = 0; x < width; ++x)
            edge[static_cast<size_t>(x)] = Dark(pixel(x, 0)) && Dark(pixel(x, height - 1));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!edge[static_cast<size_t>(x)] && Dark(pixel(x, y)))
                    return wxPoint(x, y);
        return wxDefaultPosition;
    }
    void Hold(KeySym key, bool down)
    {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), down ? True : False, 0);
        XFlush(m_display);
    }
    void Key(KeySym key)
    {
        const KeyCode code = XKeysymToKeycode(m_display, key);
        XTestFakeKeyEvent(m_display, code, True, 0);
        XTestFakeKeyEvent(m_display, code, False, 0);
        XFlush(m_display);
    }
    // The window's page view: the window less its bars at the top, left and foot.
    wxRect PageArea()
    {
        const wxRect client = m_screen.Client(m_window);
        return wxRect(client.x + 60, client.y + 120, client.width - 80, client.height - 170);
    }
    wxImage Page() { return m_screen.Picture(PageArea()); }
    // Where the menus drop down.
    wxImage MenuCorner()
    {
        const wxRect client = m_screen.Client(m_window);
        return m_screen.Picture(wxRect(client.x, client.y, 440, 240));
    }
    bool Press(KeySym key)
    {
        const wxImage before = MenuCorner();
        Key(key);
        return WaitFor([&] { return !Same(before, MenuCorner()); });
    }

    test::XScreen m_screen;
    Display* const m_display = m_screen.Connection();
    test::XScreen::Id m_window = 0;
};

// Where the steps stand in the main window's menus.
constexpr int FileMenu = 0;
constexpr int ViewMenu = 2;
// Counted from the foot of their menus.
constexpr int ZoomOutItem = 2;      // Fullscreen, Zoom Out
constexpr int PrintPreviewItem = 3; // Exit, Print, Print Preview
constexpr int SaveItem = 6;         // ..., Print Preview, Close, Save As, Save

// What a user meets: what the start took until the page showed, then each step after it.
struct Meeting
{
    std::string missed; // what did not happen; "" when all did
    bench::Took start;
    std::map<std::string, bench::Took> steps;
};

// Times a step of `program` after the page showed, unless one before it missed: `done` answers
// whether it happened, else `missed` says what did not.
void Step(Meeting& met, const bench::TimedProgram& program, const std::string& name,
          const std::function<bool()>& done, const char* missed)
{
    if (!met.missed.empty())
        return;
    const bench::StepClock clock(program);
    if (!done())
        met.missed = missed;
    met.steps[name] = clock.Elapsed();
}

// What a worksheet holds that a user meets first: a text box at the top of its page, a puzzle of
// many pages, or both; or a turned text box, which a click selects and keys do not edit.
enum class Holds
{
    TextBox,
    Puzzle,
    Both,
    TurnedTextBox,
    LongTextBox,
    // A long text box whose whole text is then selected, copied, deleted, undone and redone, and
    // pasted again.
    LongTextEditedWhole
};

// The steps after the page showed: in a text box, a click into it (on a turned one, the click
// alone), Delete, and Ctrl+End,
// Ctrl+Home and Right with Delete after them; in a puzzle, the next page; then a wheel step, a zoom
// out and the print preview with its page, each from the click or the key that asks for it until
// the screen shows it.
// In a text box clicked into: Delete, then Ctrl+End, Ctrl+Home and Right with Delete after them.
void StepsInText(User& user, const bench::TimedProgram& program, Meeting& met)
{
    Step(
        met, program, "key_ms", [&] { return user.Types({XK_Delete}); },
        "the letter deleted did not go");
    Step(
        met, program, "end_and_home_ms",
        [&]
        {
            user.Sends({XK_End, XK_Home}, true);
            user.Sends({XK_Right}, false);
            return user.Types({XK_Delete});
        },
        "the letter deleted after Ctrl+End, Ctrl+Home and Right did not go");
}

// What tells that a file was written again: its node, its size and when it was written.
std::string Stamp(const std::string& path)
{
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0)
        return std::string();
    return std::to_string(status.st_ino) + ' ' + std::to_string(status.st_size) + ' ' +
           std::to_string(status.st_mtim.tv_sec) + '.' + std::to_string(status.st_mtim.tv_nsec);
}

// Over the whole of a long text: Ctrl+A, Ctrl+C, Delete, Ctrl+Z, Ctrl+Y, and Ctrl+V of what was
// copied into the emptied box.
void StepsOverTheWholeText(User& user, const bench::TimedProgram& program, Meeting& met)
{
    Step(
        met, program, "select_all_ms", [&] { return user.TypesWithControl(XK_a); },
        "Ctrl+A selected nothing");
    Step(
        met, program, "copy_all_ms", [&] { return user.CopiesWithControl(XK_c); },
        "Ctrl+C put nothing on the clipboard");
    Step(
        met, program, "delete_all_ms", [&] { return user.Types({XK_Delete}); },
        "Delete of the whole text changed nothing");
    // The first Ctrl+Z takes back the format the emptied paragraph took, which shows nothing.
    Step(
        met, program, "undo_all_ms", [&] { return user.TypesWithControl(XK_z, 2); },
        "Ctrl+Z twice brought nothing back");
    Step(
        met, program, "redo_all_ms", [&] { return user.TypesWithControl(XK_y); },
        "Ctrl+Y deleted nothing again");
    Step(
        met, program, "paste_all_ms", [&] { return user.TypesWithControl(XK_v); },
        "Ctrl+V pasted nothing");
}

// In a text box of many characters: a click into it, a letter typed (or, where the box has no room
// for it, until the message says so), the steps of every text box, Ctrl+Right with Delete after
// it, Shift+Ctrl+End, File > Save until the worksheet's file was written, and where asked the steps
// over the whole text.
void StepsInLongText(User& user, const bench::TimedProgram& program, Meeting& met,
                     const std::string& path, bool overTheWholeText)
{
    Step(
        met, program, "click_ms", [&] { return user.ClicksIntoTheText(); },
        "the click into the text changed nothing");
    if (met.missed.empty() && !user.SeesThePageSettle())
        met.missed = "the page went on changing after the click";
    const std::string refusal = "Error";
    bool refused = false;
    Step(
        met, program, "letter_ms", [&] { return user.TypesOrMeets(XK_x, refusal, refused); },
        "the letter typed showed nothing");
    if (refused && met.missed.empty() && !user.Closes(refusal))
        met.missed = "the message of no room did not close";
    StepsInText(user, program, met);
    Step(
        met, program, "word_right_ms",
        [&]
        {
            user.Sends({XK_Right}, true);
            return user.Types({XK_Delete});
        },
        "the blank deleted after Ctrl+Right did not go");
    Step(
        met, program, "select_to_end_ms",
        [&]
        {
            const wxImage before = user.RightOfThePage();
            user.SendsWithShift(XK_End);
            return WaitFor([&] { return !Same(before, user.RightOfThePage()); });
        },
        "Shift+Ctrl+End selected nothing");
    const std::string unsaved = Stamp(path);
    if (met.missed.empty() && !user.OpensMenuAt(FileMenu, SaveItem))
        met.missed = "the File menu did not open";
    Step(
        met, program, "save_ms",
        [&] { return user.Chooses([&] { return Stamp(path) != unsaved; }); }, "Save wrote nothing");
    if (overTheWholeText)
        StepsOverTheWholeText(user, program, met);
}

void StepsAfter(User& user, const bench::TimedProgram& program, Meeting& met, Holds holds,
                const std::string& path)
{
    if (holds == Holds::LongTextBox || holds == Holds::LongTextEditedWhole)
        StepsInLongText(user, program, met, path, holds == Holds::LongTextEditedWhole);
    if (holds == Holds::TurnedTextBox)
        Step(
            met, program, "click_ms", [&] { return user.ClicksIntoTheText(); },
            "the click on the turned text changed nothing");
    if (holds == Holds::TextBox || holds == Holds::Both)
    {
        Step(
            met, program, "click_ms", [&] { return user.ClicksIntoTheText(); },
            "the click into the text changed nothing");
        StepsInText(user, program, met);
    }
    if (holds == Holds::Puzzle || holds == Holds::Both)
        Step(
            met, program, "next_page_ms", [&] { return user.TurnsThePage(); },
            "Next Page showed no other page");
    Step(
        met, program, "wheel_ms", [&] { return user.TurnsTheWheel(); },
        "the wheel step scrolled nothing");
    const wxImage unzoomed = user.RightOfThePage();
    if (met.missed.empty() && !user.OpensMenuAt(ViewMenu, ZoomOutItem))
        met.missed = "the View menu did not open";
    Step(
        met, program, "zoom_ms",
        [&] { return user.Chooses([&] { return !Same(unzoomed, user.RightOfThePage()); }); },
        "the zoom did not change the page");
    if (met.missed.empty() && !user.OpensMenuAt(FileMenu, PrintPreviewItem))
        met.missed = "the File menu did not open";
    const std::string preview = "Print Preview - " + std::string(Product::Title().utf8_str());
    Step(
        met, program, "preview_ms",
        [&] { return user.Chooses([&] { return user.SeesAPageIn(preview); }); },
        "the preview showed no page");
}

Meeting Meet(const std::string& path, Holds holds)
{
    Meeting met;
    User user;
    if (!user.CanSee())
    {
        met.missed = "no X display";
        return met;
    }
    const std::string title =
        std::string(Product::Title().utf8_str()) + " - [" + path.substr(path.rfind('/') + 1) + "]";
    Started program(path);
    const bench::TimedProgram timed = bench::TimedProgram::Started(program.Process());
    const bench::StepClock clock(timed);
    if (!user.SeesThePage(title, [&] { return program.Runs(); }))
        met.missed = "the window never showed the page";
    met.start = clock.Elapsed();
    StepsAfter(user, timed, met, holds, path);
    return met;
}

// A small worksheet: one text box of a few lines at the top of the page, and another lower down
// on a second page.
std::string SmallWorksheet()
{
    const std::string page = test::OneTextBoxDocument(
        "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text fontsize=\"12\">" +
        test::VariedWords(2000) + "</text></paragraph></paragraphlayout></richtext>\n");
    const size_t box = page.find("<q>");
    const size_t end = page.find("</kvd>");
    const std::string second = test::WithBefore(
        test::WithValue(test::WithValue(page.substr(box, end - box), "ypos", "400"), "xpos", "150"),
        "buffer", "<pageon>2</pageon>\n");
    return test::WithValue(page.substr(0, end), "npages", "2") + second + "</kvd>\n";
}

// As many characters as a box takes.
size_t BoundCharacters()
{
    return static_cast<size_t>((PixelBudget::DocumentPixels - 2 * RichTextCost::Object) /
                               RichTextCost::Characters(1));
}

// One text box holding `characters` characters of words, in one paragraph and one element, as
// tall as a file holds.
std::string LatinTextBox(size_t characters)
{
    std::string bytes = test::OneTextBoxDocument(
        "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text fontsize=\"12\">" +
        test::VariedWords(characters) + "</text></paragraph></paragraphlayout></richtext>\n");
    return test::WithValue(bytes, "ch", std::to_string(Question::MaxCoordinate));
}

std::string LongestTextBox()
{
    return LatinTextBox(BoundCharacters());
}

// One text box of a long paragraph turned a quarter, as tall as the page shows it turned.
std::string TurnedTextBox()
{
    const std::string bytes = test::OneTextBoxDocument(
        "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text fontsize=\"12\">" +
        test::VariedWords(1000000) + "</text></paragraph></paragraphlayout></richtext>\n");
    return test::WithBefore(bytes, "cw", "<rot>90</rot>\n");
}

// One text box as tall as a file holds whose contents are the paragraphs (stored rich text).
std::string TextBoxOf(const std::string& paragraphs)
{
    return test::WithValue(
        test::OneTextBoxDocument("<?xml version=\"1.0\"?>\n<richtext><paragraphlayout>" +
                                 paragraphs + "</paragraphlayout></richtext>\n"),
        "ch", std::to_string(Question::MaxCoordinate));
}

std::string Paragraph(const std::string& text)
{
    return "<paragraph><text fontsize=\"12\">" + text + "</text></paragraph>";
}

// Fifty thousand short paragraphs, five million characters.
std::string ManyParagraphsTextBox()
{
    std::string paragraphs;
    for (unsigned i = 0; i < 50000; ++i)
        paragraphs += Paragraph(test::VariedWords(99, i));
    return TextBoxOf(paragraphs);
}

// `characters` characters of Cyrillic words, blank apart: the varied Latin words with each letter
// a to z written as the Cyrillic letter as far from the alphabet's start.
std::string CyrillicTextBox(size_t characters)
{
    std::string letters[26];
    for (int i = 0; i < 26; ++i)
        letters[i] = std::string(wxString(wxUniChar(0x430 + i)).utf8_str());
    std::string text;
    text.reserve(2 * characters);
    for (const char c : test::VariedWords(characters))
        text += c < 'a' || c > 'z' ? std::string(1, c) : letters[c - 'a'];
    return TextBoxOf(Paragraph(text));
}

// Five million characters of Arabic words, blank apart, written right to left and shaped in
// context: the varied Latin words with each letter a to z written as an Arabic letter; aligned
// right, as such text is, so that a letter deleted at its start moves the line.
std::string ArabicTextBox()
{
    return TextBoxOf("<paragraph alignment=\"3\"><text fontsize=\"12\">" +
                     std::string(test::VariedArabicWords(5000000).utf8_str()) +
                     "</text></paragraph>");
}

// Five million characters of Arabic as news is written: every seventh word Latin, and a year,
// a count or a number with separators, some in brackets, after every fifth.
std::string ArabicWithNumbersTextBox()
{
    return TextBoxOf("<paragraph alignment=\"3\"><text fontsize=\"12\">" +
                     std::string(test::ArabicWithNumbers(5000000).utf8_str()) +
                     "</text></paragraph>");
}

// Five million characters of Chinese as written: runs of ideographs (four thousand distinct ones)
// between their punctuation, now and then a Latin word, digits or kana, blanks around the Latin.
// Wants a font that holds ideographs: the boxes drawn for them otherwise reach the box's edge,
// and the click into the first line takes the box.
std::string ChineseTextBox()
{
    return TextBoxOf(Paragraph(std::string(test::ChineseAsWritten(5000000).utf8_str())));
}

using Maker = std::function<std::string(const test::TempDir& folder)>;

Maker Written(const std::function<std::string()>& bytes)
{
    return [bytes](const test::TempDir& folder)
    { return std::string(folder.Put("worksheet.puz", bytes()).utf8_str()); };
}

using Puzzle = std::unique_ptr<Document> (*)(wxWindow&, const test::WorksheetSize&);

// The bytes with every long stretch of the letter that the largest list's clues repeat (in the
// list and in the clue boxes alike) made words that seldom repeat, as long: clues as a user
// writes them, each stretch of which is measured anew.
std::string WithWrittenClues(std::string bytes)
{
    const std::string stretch(64, 'c');
    unsigned seed = 1;
    for (size_t at = bytes.find(stretch); at != std::string::npos; at = bytes.find(stretch, at))
    {
        const size_t end = std::min(bytes.find_first_not_of('c', at), bytes.size());
        bytes.replace(at, end - at, test::VariedWords(end - at, seed++));
        at = end;
    }
    return bytes;
}

// A puzzle of the list the reader takes at its bound, placed by the main window's placement
// (which lays out repeated letters quickly), its clues then written as a user's.
Maker Placed(Puzzle make)
{
    return [make](const test::TempDir& folder)
    {
        wxFrame view(nullptr, wxID_ANY, "placement");
        const wxString path = folder.Path() + "/placed.puz";
        const std::unique_ptr<Document> document =
            make(view, test::WorksheetSize{0, test::ReaderList(), 1});
        if (!document || !document->Save(FilePath::FromText(path)))
            return std::string();
        std::ifstream in(path.fn_str(), std::ios::binary);
        const std::string placed((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        return std::string(folder.Put("worksheet.puz", WithWrittenClues(placed)).utf8_str());
    };
}

// The small worksheet started as the first row's control and every later row's: once a run.
const Meeting& Control()
{
    static const Meeting control = []
    {
        const test::TempDir folder;
        return Meet(std::string(folder.Put("small.puz", SmallWorksheet()).utf8_str()), Holds::Both);
    }();
    return control;
}

// What the control's start and steps cost today on the reference machine, in milliseconds: held
// to these, the control fails on a slowdown of every worksheet alike. Its start holds the splash's
// 3 s and the 2 s the program waits for a window manager to place its window, which the test's
// display has none of; the start has no budget of its own.
const std::map<std::string, long> ControlToday = {
    {"start_ms", 5300},   {"click_ms", 50}, {"key_ms", 80},  {"end_and_home_ms", 60},
    {"next_page_ms", 50}, {"wheel_ms", 50}, {"zoom_ms", 30}, {"preview_ms", 50}};

// What the row's steps past their budgets cost today: none but where a row names its own.
const std::map<std::string, long> PastBudgetToday = {};

// Save of the longest Cyrillic text writes a reference of seven bytes for each letter (a file of
// 175 MB) once for the undo history's copy, into large pages, which the file then takes, and the
// system copies each of its bytes into the file: 1.0 to 1.5 s of processor time on a busy machine.
const std::map<std::string, long> LongestCyrillicToday = {{"save_ms", 1500}};

// Ctrl+V of twenty million letters into the emptied box builds the pasted text once (80 MB of
// memory of its own) and lays out every line down to the cursor after it, as Ctrl+End does: 0.8
// to 1.1 s of processor time, where the toolkit's clipboard took 5.8 s.
const std::map<std::string, long> TwentyMillionToday = {{"paste_all_ms", 1500}};

// Ctrl+End in five million Arabic characters of a hundred thousand distinct words lays out every
// line, and shapes each distinct word once on the way, many words at a time: 0.6 to 0.9 s of
// processor time, 1.25 s once on a busy machine.
const std::map<std::string, long> LongArabicToday = {{"end_and_home_ms", 1200}};

// The same with Latin words and numbers among the Arabic ones: its runs of each direction are
// cut and ordered besides, and about 190,000 distinct parts are shaped once each, the Arabic
// words many at a time and the others (about half of them) one by one: 1.7 to 3.2 s of
// processor time on a very busy machine, where the device context took 5.7 to 7.2 s.
const std::map<std::string, long> LongArabicWithNumbersToday = {{"end_and_home_ms", 2300}};

long Today(const std::map<std::string, long>& figures, const std::string& step)
{
    const auto found = figures.find(step);
    return found == figures.end() ? 0 : found->second;
}

// The row's start past the control's, its steps, and the control's start and steps, each held
// to its budget or (the control's) to today's figure.
std::vector<bench::StepTime> Judged(const Meeting& met, const Meeting& control,
                                    const std::map<std::string, long>& pastBudget)
{
    const bench::Took& start = met.start;
    const bench::Took& controlStart = control.start;
    std::vector<bench::StepTime> times = {
        {"start_over_control_ms",
         {start.waited - controlStart.waited, start.worked - controlStart.worked,
          start.idle - controlStart.idle},
         BudgetOverControlMilliseconds}};
    for (const auto& [step, took] : met.steps)
        times.emplace_back(step, took, BudgetStepMilliseconds, Today(pastBudget, step));
    const long startToday = Today(ControlToday, "start_ms");
    times.emplace_back("control_start_ms", controlStart, startToday, startToday);
    for (const auto& [step, took] : control.steps)
        times.emplace_back("control_" + step, took, BudgetStepMilliseconds,
                           Today(ControlToday, step));
    return times;
}

void Row(benchmark::State& state, const Maker& make, Holds holds,
         const std::map<std::string, long>& pastBudget = PastBudgetToday)
{
    const test::TempDir folder;
    const std::string path = make(folder);
    if (path.empty())
    {
        state.SkipWithError("the worksheet could not be made");
        return;
    }
    const Meeting& control = Control();
    Meeting met;
    for (auto _ : state)
        met = Meet(path, holds);
    bench::Report(state,
                  !control.missed.empty() ? "the small worksheet: " + control.missed : met.missed,
                  Judged(met, control, pastBudget));
}

void BM_StartWithLongestTextBox(benchmark::State& state)
{
    Row(state, Written(LongestTextBox), Holds::LongTextBox);
}
BENCHMARK(BM_StartWithLongestTextBox)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWithCrosswordOfLongestClues(benchmark::State& state)
{
    Row(state, Placed(test::CrosswordWorksheet), Holds::Puzzle);
}
BENCHMARK(BM_StartWithCrosswordOfLongestClues)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWithMagicSquareOfLongestClues(benchmark::State& state)
{
    Row(state, Placed(test::MagicSquareWorksheet), Holds::Puzzle);
}
BENCHMARK(BM_StartWithMagicSquareOfLongestClues)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWithTurnedLongText(benchmark::State& state)
{
    Row(state, Written(TurnedTextBox), Holds::TurnedTextBox);
}
BENCHMARK(BM_StartWithTurnedLongText)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWithManyParagraphs(benchmark::State& state)
{
    Row(state, Written(ManyParagraphsTextBox), Holds::TextBox);
}
BENCHMARK(BM_StartWithManyParagraphs)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWithLongCyrillicText(benchmark::State& state)
{
    Row(state, Written([] { return CyrillicTextBox(5000000); }), Holds::TextBox);
}
BENCHMARK(BM_StartWithLongCyrillicText)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWithLongArabicText(benchmark::State& state)
{
    Row(state, Written(ArabicTextBox), Holds::TextBox, LongArabicToday);
}
BENCHMARK(BM_StartWithLongArabicText)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWithLongChineseText(benchmark::State& state)
{
    Row(state, Written(ChineseTextBox), Holds::TextBox);
}
BENCHMARK(BM_StartWithLongChineseText)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWithLongArabicTextWithNumbers(benchmark::State& state)
{
    Row(state, Written(ArabicWithNumbersTextBox), Holds::TextBox, LongArabicWithNumbersToday);
}
BENCHMARK(BM_StartWithLongArabicTextWithNumbers)->Iterations(1)->Unit(benchmark::kMillisecond);

// Twenty million characters of Latin words in one paragraph, short of the bound: every letter
// typed goes in.
void BM_StartWithTwentyMillionLetters(benchmark::State& state)
{
    Row(state, Written([] { return LatinTextBox(20000000); }), Holds::LongTextEditedWhole,
        TwentyMillionToday);
}
BENCHMARK(BM_StartWithTwentyMillionLetters)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWithLongestCyrillicText(benchmark::State& state)
{
    Row(state, Written([] { return CyrillicTextBox(BoundCharacters()); }), Holds::LongTextBox,
        LongestCyrillicToday);
}
BENCHMARK(BM_StartWithLongestCyrillicText)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
