// Whatever the user chooses to open, nothing waits on it: a name that stands for a pipe, a
// socket, a device, a folder, a broken link or a file the user may not read is refused at once by
// every command that opens a file, with the reason, and nothing open is lost. Each case has a
// time limit, so that a command that waits fails its test instead of hanging the run.
#include "support/UnusualPaths.h"
#include "MainFrameFixture.h"
#include "app/DocumentKinds.h"
#include "app/DocumentLoader.h"
#include "app/PictureFile.h"
#include "app/Tollamy.h"
#include "document/DocumentReader.h"
#include "document/PixelBudget.h"
#include "filesafety/FileToRead.h"
#include "puzzles/TextLines.h"
#include "support/ChildRun.h"
#include "support/MessageBoxHand.h"
#include "support/TimeLimit.h"
#include "support/XScreen.h"
#include "wordsearch/WordSearchDesignFile.h"

#include <functional>

namespace vellomy
{
namespace
{

using namespace std::chrono_literals;
using test::UnusualPaths;

std::string Utf8(const wxString& text)
{
    return text.ToStdString(wxConvUTF8);
}

wxString Expected(const UnusualPaths::Case& c)
{
    return FileToRead::CannotOpenMessage(FilePath::FromText(c.path), c.reason);
}

/// What the user is told when each command opens the file at a path ("opened" when it opened).
struct Opener
{
    const char* what;
    const char* extension;
    std::function<wxString(const wxString&)> open;
};

const Opener openers[] = {
    {"a document", ".puz",
     [](const wxString& path)
     {
         QuestionFactory factory;
         RegisterDocumentKinds(factory, nullptr);
         Document document;
         if (DocumentReader(factory).Read(FilePath::FromText(path), document))
             return wxString("opened");
         return DocumentLoader::FailureMessage(FilePath::FromText(path));
     }},
    {"a picture", ".png",
     [](const wxString& path)
     {
         std::string picture;
         const PictureFile::Result result =
             PictureFile::Read(FilePath::FromText(path), PixelBudget::DocumentPixels, picture);
         if (result == PictureFile::Result::Loaded)
             return wxString("opened");
         return PictureFile::FailureMessage(FilePath::FromText(path), result);
     }},
    {"a word list", ".csv",
     [](const wxString& path)
     {
         TextLines::Decoded lines;
         wxString error;
         return TextLines::Load(FilePath::FromText(path), lines, error) ? wxString("opened")
                                                                        : error;
     }},
    {"a word search design", ".wsdesign",
     [](const wxString& path)
     {
         std::vector<bool> boxes(WordSearchDesignFile::Boxes, false);
         wxString error;
         return WordSearchDesignFile::Load(FilePath::FromText(path), boxes, &error)
                    ? wxString("opened")
                    : error;
     }},
};

// Each opening in a child process of its own, ended should it wait.
TEST(UnusualPathsTest, EveryOpeningCommandRefusesWhatIsNoRegularFileAtOnce)
{
    for (const Opener& opener : openers)
    {
        const UnusualPaths unusual(opener.extension);
        for (const UnusualPaths::Case& c : unusual.All())
        {
            const std::string told =
                test::RunInChild([&] { return Utf8(opener.open(c.path)); }, 5s, c.user);
            EXPECT_EQ(told, Utf8(Expected(c))) << opener.what << ", " << c.what;
        }
    }
}

/// The main window with a document of one rectangle, not saved.
class UnusualPathsOnTheWindowTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        NewEmptyDocument();
        Command(cmd::Rectangle);
        DragOnPage(wxPoint(100, 100), wxPoint(300, 200));
        document = frame->GetDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(document->GetNumCells(), 1);
        ASSERT_FALSE(document->IsSaved());
        history = document->GetHistoryIndex();
    }

    /// Chooses `path` in the file dialog of `command`; answers the messages shown (each
    /// answered with OK), and fails the test program should the command wait on the file.
    std::vector<wxString> Choose(int command, const UnusualPaths::Case& c)
    {
        const test::TimeLimit limit(c.what, 10s);
        test::FileAnswers files;
        files.ThenChoose(c.path);
        test::ModalAnswerer answers;
        answers.ThenReturn(wxID_OK);
        Command(command);
        return answers.Seen();
    }

    /// The open document is the one the test made, as it was.
    void ExpectDocumentKept(const UnusualPaths::Case& c) const
    {
        EXPECT_EQ(frame->GetDocument(), document) << c.what;
        EXPECT_EQ(document->GetNumCells(), 1) << c.what;
        EXPECT_EQ(document->GetHistoryIndex(), history) << c.what;
        EXPECT_FALSE(document->IsSaved()) << c.what;
        EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - *[Untitled] (unsaved)") << c.what;
    }

    Document* document = nullptr;
    int history = 0;
};

// The open document is neither closed nor asked about for a file that cannot be opened.
TEST_F(UnusualPathsOnTheWindowTest, FileOpenTellsWhyAndKeepsTheOpenDocument)
{
    const UnusualPaths unusual(".puz");
    for (const UnusualPaths::Case& c : unusual.All())
    {
        if (c.user != test::RunAs::ThisUser)
            continue; // the window runs as the test's user
        EXPECT_EQ(Choose(cmd::Open, c), std::vector<wxString>{Expected(c)}) << c.what;
        ExpectDocumentKept(c);
    }
}

TEST_F(UnusualPathsOnTheWindowTest, InsertImageTellsWhyAndAddsNothing)
{
    const UnusualPaths unusual(".png");
    for (const UnusualPaths::Case& c : unusual.All())
    {
        if (c.user != test::RunAs::ThisUser)
            continue;
        EXPECT_EQ(Choose(cmd::InsertImage, c), std::vector<wxString>{Expected(c)}) << c.what;
        ExpectDocumentKept(c);
    }
}

TEST(UnusualPathsAtStartTest, ADocumentGivenAtStartThatIsNoRegularFileIsToldAndTheWindowStays)
{
    const UnusualPaths unusual(".puz");
    for (const char* what : {"a named pipe", "a device without end", "a socket"})
    {
        const UnusualPaths::Case& c = unusual.Get(what);
        auto* frame = new MainFrame(Product::Title(), wxPoint(5, 5), wxSize(1024, 758));
        test::ModalAnswerer answers;
        answers.ThenReturn(wxID_OK);
        {
            const test::TimeLimit limit(c.what, 10s);
            Tollamy::Start(*frame, FilePath::FromText(c.path));
        }
        EXPECT_EQ(answers.Seen(), std::vector<wxString>{Expected(c)}) << c.what;
        EXPECT_EQ(frame->GetDocument(), nullptr) << c.what;
        EXPECT_TRUE(frame->IsShown()) << c.what;
        EXPECT_FALSE(frame->IsBeingDeleted()) << c.what;
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
}

} // namespace
} // namespace vellomy
