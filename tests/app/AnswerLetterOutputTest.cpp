// Answer letters beside the numbers of crossword boxes, as every output shows them: the page view
// at each zoom as the screen shows it, the print preview, and a printed PDF file.
#include "MainFrameFixture.h"
#include "PuzzleWizardRuns.h"
#include "puzzles/CrosswordCell.h"
#include "puzzles/CrosswordGrid.h"
#include "puzzles/CrosswordPuzzle.h"
#include "support/Desktop.h"
#include "support/XScreen.h"
#include "view/DialogLayout.h"

#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/geometry.h>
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
    /// The inside of the box's lines.
    wxRect inside;
    wxRect ink;
    bool touchesTheNumber = false;
    bool touchesALine = false;
    bool onALine = false;
};

LetterInk LetterIn(const wxImage& image, const wxRect& inside)
{
    LetterInk letter;
    letter.inside = inside;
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
    /// The print preview: the letter is as large as printed, and keeps a unit and a quarter from
    /// the lines, as on paper; a line a unit wide comes out there grey over two rows of pixels,
    /// below a zoom of about 1.5, and the letter may touch it, not lie on it.
    Preview,
    /// The preview in a box of fewer than 15 pixels (below 70 %), where the letter as large as
    /// printed may touch the number too.
    SmallPreview,
};

/// How much room the preview gives a box of `side` pixels.
Roomy InThePreview(double side)
{
    return side < 15 ? Roomy::SmallPreview : Roomy::Preview;
}

/// What a picture of an output shows of the answer letters: each letter beside a number of two or
/// more digits, by number, in the boxes the picture shows, and the tallest of each letter in the
/// boxes with a number of one digit or none.
struct LettersShown
{
    std::map<int, LetterInk> besideTwoDigits;
    std::map<wxUniChar, int> usualHeight;
    /// One line for each box the picture shows whose lines are not there.
    std::string missing;
};

LettersShown LettersOn(const wxImage& picture, const PageOnPicture& page,
                       const std::vector<AnswerBox>& boxes)
{
    LettersShown shown;
    std::ostringstream missing;
    for (const AnswerBox& box : boxes)
    {
        const wxRect expected = page.Of(box.area);
        const wxRect inside = InsideTheLines(picture, expected);
        if (inside.IsEmpty())
        {
            // Only a box the picture does not show may go unchecked.
            if (box.number >= 10 && wxRect(picture.GetSize()).Contains(wxRect(expected).Inflate(4)))
                missing << box.number << ": no box lines near " << expected.x << "," << expected.y
                        << "\n";
            continue;
        }
        const LetterInk letter = LetterIn(picture, inside);
        if (box.number >= 10)
            shown.besideTwoDigits[box.number] = letter;
        else
        {
            int& usual = shown.usualHeight[box.letter];
            usual = std::max(usual, letter.ink.height);
        }
    }
    shown.missing = missing.str();
    return shown;
}

/// "10-h at 12,40 (14x15):", to name a box in a failure.
std::string Named(const AnswerBox& box, const LetterInk& letter)
{
    std::ostringstream name;
    name << box.number << "-" << wxString(box.letter).utf8_string() << " at " << letter.inside.x
         << "," << letter.inside.y << " (" << letter.inside.width << "x" << letter.inside.height
         << "):";
    return name.str();
}

/// Checks every answer letter that stands beside a number of two or more digits on a picture of
/// an output: the letter is there, clear of the number and of the box's lines by a pixel at
/// least, inside the lines (a letter that reached past them would be cut off by them or by the
/// next box), and at least two-thirds the size of the same letter in a box with a number of one
/// digit or none, give or take the pixel that rounding takes. Answers what failed, one line a box.
std::string CheckLetters(const LettersShown& shown, const std::vector<AnswerBox>& boxes,
                         Roomy roomy)
{
    std::ostringstream failures;
    failures << shown.missing;
    for (const AnswerBox& box : boxes)
    {
        const auto found = shown.besideTwoDigits.find(box.number);
        if (box.number < 10 || found == shown.besideTwoDigits.end())
            continue;
        const LetterInk& letter = found->second;
        const bool mayTouchALine = roomy == Roomy::Preview || roomy == Roomy::SmallPreview ||
                                   (roomy == Roomy::BelowTheScreen && Tall(box.letter));
        std::ostringstream what;
        if (letter.ink.IsEmpty())
            what << " no letter;";
        else
        {
            if (letter.touchesTheNumber && roomy != Roomy::SmallPreview)
                what << " touches the number;";
            if (letter.onALine)
                what << " lies on a line;";
            else if (letter.touchesALine && !mayTouchALine)
                what << " touches a line;";
            const auto usual = shown.usualHeight.find(box.letter);
            if (usual != shown.usualHeight.end() && usual->second > 0 &&
                (letter.ink.height + 1) * 3 < usual->second * 2)
                what << " " << letter.ink.height << " pixels high of " << usual->second << ";";
        }
        if (!what.str().empty())
            failures << Named(box, letter) << what.str() << "\n";
    }
    return failures.str();
}

std::string CheckLetters(const wxImage& picture, const PageOnPicture& page,
                         const std::vector<AnswerBox>& boxes, Roomy roomy, int& checked)
{
    const LettersShown shown = LettersOn(picture, page, boxes);
    checked = static_cast<int>(shown.besideTwoDigits.size());
    return CheckLetters(shown, boxes, roomy);
}

/// Checks that each letter beside a number of two or more digits in the preview is as high as on
/// the printed page drawn at the same scale, within a pixel. Answers what failed, one line a box.
std::string SameHeights(const LettersShown& previewed, const LettersShown& printed,
                        const std::vector<AnswerBox>& boxes)
{
    std::ostringstream failures;
    for (const AnswerBox& box : boxes)
    {
        const auto shown = previewed.besideTwoDigits.find(box.number);
        if (box.number < 10 || shown == previewed.besideTwoDigits.end())
            continue;
        const auto onPaper = printed.besideTwoDigits.find(box.number);
        if (onPaper == printed.besideTwoDigits.end())
            failures << Named(box, shown->second) << " not on the printed page;\n";
        else if (std::abs(shown->second.ink.height - onPaper->second.ink.height) > 1)
            failures << Named(box, shown->second) << " " << shown->second.ink.height
                     << " pixels high, printed " << onPaper->second.ink.height << ";\n";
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
        // What the view drew reaches the screen with GTK's next frame.
        return Screen(View(), [](const wxImage&) { return true; });
    }

    /// The page at zoom 1 in the print preview at one of its zooms, as the screen shows it.
    struct Previewed
    {
        int zoom = 0;
        wxImage picture;
        /// Where the page lies on the picture.
        PageOnPicture page;
    };

    /// The page in the print preview at each zoom that the preview's zoom box offers, chosen
    /// there as a user chooses it.
    std::vector<Previewed> Previews()
    {
        wxPreviewFrame* frame = OpenPreview();
        if (!frame)
        {
            ADD_FAILURE() << "no preview window";
            return {};
        }
        // The preview holds its opening place against the window manager's moves in the first
        // moment after it shows; made larger in that moment, it was put back where its lower part
        // left the screen, which cannot be read.
        const wxPoint opening = frame->GetPosition();
        wxStopWatch sinceOpened;
        EXPECT_TRUE(test::WaitFor(
            [&]
            {
                return sinceOpened.Time() > DialogLayout::WindowManagerMoment &&
                       frame->IsActive() && frame->GetPosition() == opening;
            }))
            << "the preview never stood where it opened";
        frame->SetSize(wxSize(1100, 1000));
        test::WaitUntilPlaced(*frame);
        wxPreviewControlBar* bar = frame->GetControlBar();
        wxPrintPreviewBase* preview = bar ? bar->GetPrintPreview() : nullptr;
        wxPreviewCanvas* canvas = preview ? preview->GetCanvas() : nullptr;
        wxChoice* zooms = nullptr;
        for (wxWindow* child : bar ? bar->GetChildren() : wxWindowList())
            if (auto* choice = dynamic_cast<wxChoice*>(child); choice)
                zooms = choice;
        std::vector<Previewed> previews;
        EXPECT_TRUE(canvas && zooms) << "the preview has no page or no zoom choice";
        for (unsigned int i = 0; canvas && zooms && i < zooms->GetCount(); ++i)
        {
            Previewed shown;
            wxString(zooms->GetString(i)).BeforeFirst('%').ToInt(&shown.zoom);
            zooms->SetSelection(i);
            wxCommandEvent pick(wxEVT_CHOICE, zooms->GetId());
            pick.SetEventObject(zooms);
            pick.SetInt(i);
            pick.SetString(zooms->GetString(i));
            zooms->ProcessWindowEvent(pick);
            if (preview->GetZoom() != shown.zoom)
            {
                ADD_FAILURE() << "the preview did not take the zoom " << shown.zoom << " %";
                break;
            }
            canvas->Scroll(0, 0);
            shown.picture = Screen(*canvas, [&](const wxImage& picture)
                                   { return !Paper(picture, *preview).IsEmpty(); });
            const wxRect paper = Paper(shown.picture, *preview);
            if (paper.IsEmpty())
            {
                const wxRect at = frame->GetRect();
                ADD_FAILURE() << "no paper on the screen at " << shown.zoom << " %, the preview at "
                              << at.x << "," << at.y << " " << at.width << "x" << at.height;
                break;
            }
            shown.page = OnPaper(paper, wxSize(Doc().GetWidth(), Doc().GetHeight()));
            previews.push_back(shown);
        }
        frame->Close(true);
        wxTheApp->ProcessIdle();
        return previews;
    }

    /// A window's client area as the screen shows it once it has painted what it has to and
    /// `done` holds for it.
    static wxImage Screen(wxWindow& window, const std::function<bool(const wxImage&)>& done)
    {
        XScreen screen;
        wxImage picture;
        test::WaitFor(
            [&]
            {
                window.Update();
                const wxImage now = screen.Picture(
                    wxRect(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize()));
                const bool same = now.IsOk() && picture.IsOk() &&
                                  memcmp(now.GetData(), picture.GetData(),
                                         3 * now.GetWidth() * now.GetHeight()) == 0;
                picture = now;
                return same && done(picture);
            },
            5000, 50);
        return picture;
    }

    /// The white sheet on the preview's grey ground, found by its left and top edges; its size
    /// is the preview's, as the sheet runs on past the canvas at large zooms.
    static wxRect Paper(const wxImage& picture, wxPrintPreviewBase& preview)
    {
        wxPrintout* printout = preview.GetPrintout();
        int pageWidth = 0;
        int pageHeight = 0;
        int screenX = 0;
        int screenY = 0;
        int printerX = 0;
        int printerY = 0;
        printout->GetPageSizePixels(&pageWidth, &pageHeight);
        printout->GetPPIScreen(&screenX, &screenY);
        printout->GetPPIPrinter(&printerX, &printerY);
        const wxRect sheet = printout->GetPaperRectPixels();
        if (pageWidth <= 0 || printerX <= 0 || printerY <= 0 || !picture.IsOk())
            return wxRect();
        const double zoom = preview.GetZoom() / 100.0;
        wxRect paper(0, 0, static_cast<int>(zoom * screenX / printerX * sheet.width),
                     static_cast<int>(zoom * screenY / printerY * sheet.height));
        const auto white = [&](int x, int y)
        {
            return picture.GetRed(x, y) == 255 && picture.GetGreen(x, y) == 255 &&
                   picture.GetBlue(x, y) == 255;
        };
        const int y = picture.GetHeight() / 2;
        paper.x = 0;
        while (paper.x + 3 < picture.GetWidth() && !white(paper.x, y))
            ++paper.x;
        if (paper.x + 3 >= picture.GetWidth())
            return wxRect();
        // Up the sheet's blank margin to its top edge.
        paper.y = y;
        while (paper.y > 0 && white(paper.x + 3, paper.y - 1))
            --paper.y;
        return paper;
    }

    /// Page 1 printed through File > Print into a PDF file in the test's folder; empty when
    /// nothing was printed.
    wxString Printed()
    {
        const wxString pdf = m_folder.File("printed.pdf");
        wxTimer hand;
        {
            test::ModalAnswerer answers;
            answers.Then(PrintToFile(pdf, hand));
            Command(cmd::Print);
        }
        hand.Stop();
        // The file printer writes the file after the job ends.
        return test::WaitFor([&] { return wxFileExists(pdf) && wxFileName::GetSize(pdf) > 0; },
                             10000, 100)
                   ? pdf
                   : wxString();
    }

    /// The first page of a PDF file drawn at `dpi` dots an inch, and where the page lies on it.
    wxImage Drawn(const wxString& pdf, double dpi, PageOnPicture& page)
    {
        wxImage picture;
        wxArrayString output;
        wxArrayString errors;
        const wxString png = m_folder.File("page");
        // A file printer may still be writing the file.
        test::WaitFor(
            [&]
            {
                return wxExecute(
                           wxString::Format("pdftoppm -r %.4f -f 1 -l 1 -png -singlefile ", dpi) +
                               pdf + " " + png,
                           output, errors, wxEXEC_SYNC) == 0 &&
                       picture.LoadFile(png + ".png", wxBITMAP_TYPE_PNG);
            },
            10000, 100);
        page = OnPaper(wxRect(picture.GetSize()), wxSize(Doc().GetWidth(), Doc().GetHeight()));
        return picture;
    }

    /// Checks the letters on every output: the screen at zoom 1, 0.75 and 0.5, the printed file,
    /// and the preview at each of its zooms against the printed file drawn as large.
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

        const wxString pdf = Printed();
        ASSERT_FALSE(pdf.empty()) << "nothing printed";
        PageOnPicture paper;
        const wxImage printed = Drawn(pdf, 150, paper);
        ASSERT_TRUE(printed.IsOk()) << "the printed file cannot be read";
        int checked = 0;
        EXPECT_EQ(CheckLetters(printed, paper, boxes, Roomy::Enough, checked), "")
            << "in the printed file";
        EXPECT_GE(checked, 4) << "in the printed file";

        // Every zoom the preview offers where a box has 10 pixels or more; below, its letter has
        // a few.
        std::vector<int> zooms;
        for (const Previewed& shown : Previews())
        {
            zooms.push_back(shown.zoom);
            const double side = boxes.front().area.m_width * shown.page.scale;
            if (side < 10)
                continue;
            // The printed page drawn as large as the preview draws it.
            PageOnPicture onPaper;
            const wxImage matching = Drawn(pdf, 150 * shown.page.scale / paper.scale, onPaper);
            const LettersShown previewed = LettersOn(shown.picture, shown.page, boxes);
            const LettersShown printedThere = LettersOn(matching, onPaper, boxes);
            EXPECT_EQ(CheckLetters(previewed, boxes, InThePreview(side)), "")
                << "in the preview at " << shown.zoom << " %";
            EXPECT_EQ(SameHeights(previewed, printedThere, boxes), "")
                << "in the preview at " << shown.zoom << " %";
            EXPECT_GE(previewed.besideTwoDigits.size(), 4u)
                << "in the preview at " << shown.zoom << " %";
        }
        for (const int zoom : {55, 75, 85, 100, 200})
            EXPECT_NE(std::find(zooms.begin(), zooms.end(), zoom), zooms.end())
                << "no preview at " << zoom << " %";
    }

private:
    test::TempFolder m_folder;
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
// they were placed by measuring on another device context than the one that drew them. Then the
// preview, fitting small glyphs to its pixels and choosing sizes by them, drew them half as high
// as the others at 75 %, and smaller or larger than printed at other zooms.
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
