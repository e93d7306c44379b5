// Answer letters beside the numbers of crossword boxes, as every output shows them: the page view
// at each zoom as the screen shows it, the print preview, and a printed PDF file.
#include "MainFrameFixture.h"
#include "PuzzleWizardRuns.h"
#include "puzzles/CrosswordCell.h"
#include "puzzles/CrosswordGrid.h"
#include "puzzles/CrosswordPuzzle.h"
#include "support/Desktop.h"
#include "support/XScreen.h"

#include <wx/filefn.h>
#include <wx/geometry.h>
#include <wx/paper.h>
#include <wx/print.h>
#include <wx/prntbase.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace vellomy
{
namespace
{

using test::XScreen;

/// A box that shows an answer letter, in page units.
struct AnswerBox
{
    wxRect2DDouble area;
    wxUniChar letter;
    int number = 0;
};

std::vector<AnswerBox> BoxesOf(const CrosswordPuzzle& puzzle)
{
    std::vector<AnswerBox> boxes;
    const CrosswordGrid& grid = *puzzle.GetGrid();
    const double width = CrosswordCell::Size * puzzle.GetXScale();
    const double height = CrosswordCell::Size * puzzle.GetYScale();
    for (int row = 0; row < grid.GetHeight(); ++row)
        for (int column = 0; column < grid.GetWidth(); ++column)
            if (const CrosswordCell* cell = grid.GetCell(column, row); cell && cell->GetIsFilled())
                boxes.push_back(
                    {wxRect2DDouble(puzzle.GetX() + cell->GetX() * width,
                                    puzzle.GetY() + cell->GetY() * height, width, height),
                     cell->GetLetter(), cell->GetNumber()});
    return boxes;
}

/// Where a page unit lands on a picture of an output.
struct PageOnPicture
{
    wxPoint2DDouble origin;
    double scale = 1;

    wxRect Of(const wxRect2DDouble& area) const
    {
        return wxRect(
            wxPoint(wxRound(origin.m_x + area.m_x * scale), wxRound(origin.m_y + area.m_y * scale)),
            wxPoint(wxRound(origin.m_x + area.GetRight() * scale),
                    wxRound(origin.m_y + area.GetBottom() * scale)));
    }
};

/// A page fitted to a sheet of paper and centred on it, as the printout does.
PageOnPicture OnPaper(const wxRect& paper, const wxSize& page)
{
    const double scale = std::min(static_cast<double>(paper.width) / page.x,
                                  static_cast<double>(paper.height) / page.y);
    return {wxPoint2DDouble(paper.x + (paper.width - page.x * scale) / 2,
                            paper.y + (paper.height - page.y * scale) / 2),
            scale};
}

/// A pixel of the red answer letters: a glyph's faint edge does not count.
bool Red(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 120 && image.GetRed(x, y) > image.GetGreen(x, y) + 60 &&
           image.GetRed(x, y) > image.GetBlue(x, y) + 60;
}

/// A pixel of the black lines and numbers; a line drawn half a pixel wide comes out grey.
bool Dark(const wxImage& image, int x, int y)
{
    const int r = image.GetRed(x, y);
    const int g = image.GetGreen(x, y);
    const int b = image.GetBlue(x, y);
    return std::max({r, g, b}) < 215 && std::max({r, g, b}) - std::min({r, g, b}) < 60;
}

/// The inside of a box's lines on the picture, found near where the box should be: the first
/// pixel within each line. Empty when the lines are not there.
wxRect InsideTheLines(const wxImage& image, const wxRect& expected)
{
    constexpr int reach = 3;
    const wxRect picture(image.GetSize());
    if (!picture.Contains(wxRect(expected).Inflate(reach + 1)))
        return wxRect();
    // A line runs along most of the box; a digit's stroke does not.
    const auto column = [&](int x)
    {
        int dark = 0;
        for (int y = expected.y + 2; y <= expected.GetBottom() - 2; ++y)
            dark += Dark(image, x, y);
        return dark * 5 >= (expected.height - 3) * 4;
    };
    const auto row = [&](int y)
    {
        int dark = 0;
        for (int x = expected.x + 2; x <= expected.GetRight() - 2; ++x)
            dark += Dark(image, x, y);
        return dark * 5 >= (expected.width - 3) * 4;
    };
    // The line pixel nearest to where the line should be, then the last of that line inwards.
    const auto line = [&](int at, int inwards, const std::function<bool(int)>& isLine)
    {
        for (int distance = 0; distance <= reach; ++distance)
            for (int found : {at + distance * inwards, at - distance * inwards})
                if (isLine(found))
                {
                    while (std::abs(found + inwards - at) <= reach && isLine(found + inwards))
                        found += inwards;
                    return std::optional<int>(found + inwards);
                }
        return std::optional<int>();
    };
    const std::optional<int> left = line(expected.x, 1, column);
    const std::optional<int> right = line(expected.GetRight(), -1, column);
    const std::optional<int> top = line(expected.y, 1, row);
    const std::optional<int> bottom = line(expected.GetBottom(), -1, row);
    if (!left || !right || !top || !bottom || *right - *left < 2 || *bottom - *top < 2)
        return wxRect();
    return wxRect(wxPoint(*left, *top), wxPoint(*right, *bottom));
}

/// The red ink of one box, the box's lines included, and whether it touches the number or the
/// lines (a red pixel beside black ink) or lies on a line.
struct LetterInk
{
    wxRect ink;
    bool touchesTheNumber = false;
    bool touchesALine = false;
    bool onALine = false;
};

LetterInk LetterIn(const wxImage& image, const wxRect& inside)
{
    LetterInk letter;
    const wxRect withLines = wxRect(inside).Inflate(1);
    for (int y = withLines.y; y <= withLines.GetBottom(); ++y)
        for (int x = withLines.x; x <= withLines.GetRight(); ++x)
        {
            if (!Red(image, x, y))
                continue;
            letter.ink.Union(wxRect(x, y, 1, 1));
            // red laid over black comes out dark red
            letter.onALine = letter.onALine || !inside.Contains(x, y);
            const bool overBlack = image.GetRed(x, y) < 200;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (overBlack || Dark(image, x + dx, y + dy))
                    {
                        const bool line = !inside.Contains(x + dx, y + dy);
                        letter.touchesALine = letter.touchesALine || line;
                        letter.touchesTheNumber = letter.touchesTheNumber || !line;
                    }
        }
    return letter;
}

/// Whether a small letter reaches above the others.
bool Tall(const wxUniChar& letter)
{
    return wxString("bdfhklt").Find(letter) != wxNOT_FOUND;
}

/// How much room an output gives a box.
enum class Roomy
{
    Enough,
    /// The screen below zoom 1: a crossword box of 16 or 11 pixels leaves a tall letter beside
    /// two digits no row to spare at two-thirds of its size; it may touch a line, not lie on one.
    BelowTheScreen,
};

/// Checks every answer letter that stands beside a number of two or more digits on a picture of
/// an output: the letter is there, clear of the number and of the box's lines by a pixel at
/// least, inside the lines (a letter that reached past them would be cut off by them or by the
/// next box), and at least two-thirds the size of the same letter in a box with a number of one
/// digit or none. Answers what failed, one line a box.
std::string CheckLetters(const wxImage& picture, const PageOnPicture& page,
                         const std::vector<AnswerBox>& boxes, Roomy roomy, int& checked)
{
    std::ostringstream failures;
    std::map<wxUniChar, int> usualHeight;
    for (const AnswerBox& box : boxes)
        if (box.number < 10)
            if (const wxRect inside = InsideTheLines(picture, page.Of(box.area)); !inside.IsEmpty())
            {
                const LetterInk letter = LetterIn(picture, inside);
                int& usual = usualHeight[box.letter];
                usual = std::max(usual, letter.ink.height);
            }
    checked = 0;
    for (const AnswerBox& box : boxes)
    {
        if (box.number < 10)
            continue;
        const wxRect expected = page.Of(box.area);
        const wxRect inside = InsideTheLines(picture, expected);
        if (inside.IsEmpty())
        {
            // Only a box the picture does not show may go unchecked.
            if (wxRect(picture.GetSize()).Contains(wxRect(expected).Inflate(4)))
                failures << box.number << ": no box lines near " << expected.x << "," << expected.y
                         << "\n";
            continue;
        }
        ++checked;
        const LetterInk letter = LetterIn(picture, inside);
        std::ostringstream what;
        if (letter.ink.IsEmpty())
            what << " no letter;";
        else
        {
            if (letter.touchesTheNumber)
                what << " touches the number;";
            if (letter.onALine)
                what << " lies on a line;";
            else if (letter.touchesALine && !(roomy == Roomy::BelowTheScreen && Tall(box.letter)))
                what << " touches a line;";
            const auto usual = usualHeight.find(box.letter);
            if (usual != usualHeight.end() && usual->second > 0 &&
                (letter.ink.height + 1) * 3 < usual->second * 2)
                what << " " << letter.ink.height << " pixels high of " << usual->second << ";";
        }
        if (!what.str().empty())
            failures << box.number << "-" << wxString(box.letter).utf8_string() << " at "
                     << inside.x << "," << inside.y << " (" << inside.width << "x" << inside.height
                     << "):" << what.str() << "\n";
    }
    return failures.str();
}

template <typename F> F Gtk(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

/// GTK's own print dialog, found among GTK's windows (the tests build without the GTK headers).
void* GtkPrintDialog()
{
    struct List
    {
        void* data;
        List* next;
        List* previous;
    };
    static const auto toplevels = Gtk<List* (*)()>("gtk_window_list_toplevels");
    static const auto typeName = Gtk<const char* (*)(void*)>("g_type_name_from_instance");
    static const auto free = Gtk<void (*)(List*)>("g_list_free");
    if (!toplevels || !typeName || !free)
        return nullptr;
    void* found = nullptr;
    List* windows = toplevels();
    for (List* window = windows; window; window = window->next)
        if (wxString(typeName(window->data)) == "GtkPrintUnixDialog")
            found = window->data;
    free(windows);
    return found;
}

/// Answers GTK's print dialog as a user printing to a file does: chooses "Print to File" with
/// the file's name and presses Print once the dialog shows the printer chosen. A dialog still
/// open after 20 s is cancelled, so that a lost answer fails the test instead of hanging it.
test::ModalAnswerer::Answer PrintToFile(const wxString& path, wxTimer& hand)
{
    return [path, &hand](wxDialog*)
    {
        wxStopWatch clock;
        hand.Bind(wxEVT_TIMER,
                  [path, &hand, clock](wxTimerEvent&)
                  {
                      static const auto newSettings = Gtk<void* (*)()>("gtk_print_settings_new");
                      static const auto set =
                          Gtk<void (*)(void*, const char*, const char*)>("gtk_print_settings_set");
                      static const auto choose =
                          Gtk<void (*)(void*, void*)>("gtk_print_unix_dialog_set_settings");
                      static const auto chosen =
                          Gtk<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer");
                      static const auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
                      static const auto unref = Gtk<void (*)(void*)>("g_object_unref");
                      void* dialog = GtkPrintDialog();
                      if (!dialog || !newSettings || !set || !choose || !chosen || !respond ||
                          !unref)
                          return;
                      constexpr int print = -5; // GTK_RESPONSE_OK
                      constexpr int cancel = -6;
                      if (clock.Time() > 20000)
                      {
                          hand.Stop();
                          respond(dialog, cancel);
                      }
                      else if (chosen(dialog))
                      {
                          hand.Stop();
                          respond(dialog, print);
                      }
                      else
                      {
                          void* settings = newSettings();
                          set(settings, "printer", "Print to File");
                          set(settings, "output-file-format", "pdf");
                          set(settings, "output-uri", ("file://" + path).utf8_string().c_str());
                          choose(dialog, settings);
                          unref(settings);
                      }
                  });
        hand.Start(50);
        return static_cast<int>(wxID_NONE);
    };
}

class AnswerLetterOutputTest : public test::MainFrameFixture
{
protected:
    /// The page view's client area as the screen shows it, once the view has painted anew.
    wxImage Screen()
    {
        int paints = 0;
        const auto count = [&paints](wxPaintEvent& event)
        {
            ++paints;
            event.Skip();
        };
        View().Bind(wxEVT_PAINT, count);
        View().Refresh();
        test::WaitFor([&] { return paints > 0; });
        View().Unbind(wxEVT_PAINT, count);
        XScreen screen;
        wxImage picture;
        // What the view drew reaches the screen with GTK's next frame.
        test::WaitFor(
            [&]
            {
                const wxImage now = screen.Picture(
                    wxRect(View().ClientToScreen(wxPoint(0, 0)), View().GetClientSize()));
                const bool same = now.IsOk() && picture.IsOk() &&
                                  memcmp(now.GetData(), picture.GetData(),
                                         3 * now.GetWidth() * now.GetHeight()) == 0;
                picture = now;
                return same;
            },
            5000, 50);
        return picture;
    }

    /// The page at zoom 1 in the print preview at 85 %, as the screen shows it, and where the
    /// page lies on it.
    wxImage Preview(PageOnPicture& page)
    {
        Command(cmd::PrintPreview);
        wxPreviewFrame* frame = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<wxPreviewFrame*>(window); found)
                frame = found;
        if (!frame)
            return wxImage();
        frame->SetSize(wxSize(1100, 1000));
        test::WaitUntilPlaced(*frame);
        wxPrintPreviewBase* preview =
            frame->GetControlBar() ? frame->GetControlBar()->GetPrintPreview() : nullptr;
        wxPreviewCanvas* canvas = preview ? preview->GetCanvas() : nullptr;
        if (!canvas)
            return wxImage();
        preview->SetZoom(85);
        // The preview takes A4 when the document names no paper.
        const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(
            preview->GetPrintDialogData().GetPrintData().GetPaperId());
        if (!paper)
            paper = wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4);
        const wxRealPoint sheet(paper->GetWidth(), paper->GetHeight());
        canvas->Scroll(0, 0);
        XScreen screen;
        wxImage picture;
        test::WaitFor(
            [&]
            {
                canvas->Update();
                const wxImage now = screen.Picture(
                    wxRect(canvas->ClientToScreen(wxPoint(0, 0)), canvas->GetClientSize()));
                const bool same = now.IsOk() && picture.IsOk() &&
                                  memcmp(now.GetData(), picture.GetData(),
                                         3 * now.GetWidth() * now.GetHeight()) == 0;
                picture = now;
                return same && Paper(picture, sheet).width > 100;
            },
            5000, 50);
        frame->Close(true);
        wxTheApp->ProcessIdle();
        page = OnPaper(Paper(picture, sheet), wxSize(Doc().GetWidth(), Doc().GetHeight()));
        return picture;
    }

    /// The white sheet, `sheet` its proportions, on the preview's grey ground.
    static wxRect Paper(const wxImage& picture, const wxRealPoint& sheet)
    {
        wxRect paper;
        const int y = picture.GetHeight() / 2;
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetRed(x, y) == 255 && picture.GetGreen(x, y) == 255 &&
                picture.GetBlue(x, y) == 255)
            {
                if (paper.width == 0)
                    paper.x = x;
                paper.width = x - paper.x + 1;
            }
        // Up the sheet's blank margin to its top edge.
        const int x = paper.x + 3;
        if (paper.width == 0)
            return wxRect();
        int top = y;
        while (top > 0 && picture.GetRed(x, top - 1) == 255 && picture.GetGreen(x, top - 1) == 255)
            --top;
        paper.y = top;
        // The sheet runs on below the canvas: its height follows from its width.
        paper.height = wxRound(paper.width * sheet.y / sheet.x);
        return paper;
    }

    /// Page 1 printed through File > Print into a PDF file, drawn at 150 dots an inch, and where
    /// the page lies on it.
    wxImage Printed(PageOnPicture& page)
    {
        test::TempFolder folder;
        const wxString pdf = folder.File("printed.pdf");
        wxTimer hand;
        {
            test::ModalAnswerer answers;
            answers.Then(PrintToFile(pdf, hand));
            Command(cmd::Print);
        }
        hand.Stop();
        // The file printer writes the file after the job ends.
        wxImage picture;
        test::WaitFor(
            [&]
            {
                if (!wxFileExists(pdf))
                    return false;
                wxArrayString output;
                wxArrayString errors;
                if (wxExecute("pdftoppm -r 150 -f 1 -l 1 -png -singlefile " + pdf + " " +
                                  folder.File("page"),
                              output, errors, wxEXEC_SYNC) != 0)
                    return false;
                return picture.LoadFile(folder.File("page.png"), wxBITMAP_TYPE_PNG);
            },
            10000, 100);
        page = OnPaper(wxRect(picture.GetSize()), wxSize(Doc().GetWidth(), Doc().GetHeight()));
        return picture;
    }

    /// Checks the letters on every output: the screen at zoom 1, 0.75 and 0.5, the preview and
    /// the printed file.
    void CheckEveryOutput(const std::vector<AnswerBox>& boxes)
    {
        test::ShowAndWait(*frame);
        for (const double zoom : {1.0, 0.75, 0.5})
        {
            ASSERT_EQ(View().GetZoom(), zoom);
            const wxImage picture = Screen();
            const wxPoint origin = Client(0, 0);
            int checked = 0;
            const Roomy roomy = zoom < 1 ? Roomy::BelowTheScreen : Roomy::Enough;
            EXPECT_EQ(CheckLetters(picture, {wxPoint2DDouble(origin.x, origin.y), zoom}, boxes,
                                   roomy, checked),
                      "")
                << "on the screen at zoom " << zoom;
            EXPECT_GE(checked, 4) << "on the screen at zoom " << zoom;
            Command(cmd::ZoomOut);
        }

        PageOnPicture preview;
        const wxImage previewed = Preview(preview);
        ASSERT_TRUE(previewed.IsOk()) << "no preview";
        int checked = 0;
        EXPECT_EQ(CheckLetters(previewed, preview, boxes, Roomy::Enough, checked), "")
            << "in the preview";
        EXPECT_GE(checked, 4) << "in the preview";

        PageOnPicture paper;
        const wxImage printed = Printed(paper);
        ASSERT_TRUE(printed.IsOk()) << "nothing printed";
        EXPECT_EQ(CheckLetters(printed, paper, boxes, Roomy::Enough, checked), "")
            << "in the printed file";
        EXPECT_GE(checked, 4) << "in the printed file";
    }
};

/// Words in small letters with ascenders and descenders, enough for two-digit numbers.
const std::vector<WordRow> SmallLetterWords = {
    {"thumb", "a"},    {"market", "b"}, {"kitchen", "c"}, {"hut", "d"},     {"milk", "e"},
    {"umbrella", "f"}, {"bucket", "g"}, {"helmet", "h"},  {"pumpkin", "i"}, {"thunder", "j"},
    {"blanket", "k"},  {"mouth", "l"},  {"basket", "m"},  {"hammer", "n"},  {"tomb", "o"},
    {"button", "p"},   {"monkey", "q"}, {"whisk", "r"},   {"tulip", "s"},   {"kettle", "t"},
};

// Beside a two-digit number, letters touched the box's lines on the screen, were cut by the
// bottom line at zoom 0.5, and in the preview came out smaller and cut off by the next box:
// they were placed by measuring on another device context than the one that drew them.
TEST_F(AnswerLetterOutputTest, CrosswordLettersBesideTwoDigitNumbersStayWholeOnEveryOutput)
{
    srand(11);
    {
        test::ModalAnswerer answers;
        answers.Then(test::ChooseProject(NewPuzzle::Crossword))
            .Then(test::CrosswordRun(SmallLetterWords, false));
        Command(cmd::New);
    }
    ASSERT_NE(frame->GetDocument(), nullptr);
    auto* puzzle = dynamic_cast<CrosswordPuzzle*>(Doc().GetQuestions().at(0));
    ASSERT_NE(puzzle, nullptr);
    puzzle->SetShowAnswer(true);
    CheckEveryOutput(BoxesOf(*puzzle));
}

} // namespace
} // namespace vellomy
