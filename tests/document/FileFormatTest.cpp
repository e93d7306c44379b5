/*
 * These tests write documents to .puz bytes, read such bytes back, and save documents to disk,
 * comparing the results with files stored in the test data folder. Most start from the same
 * two-page document built in memory or from a short file spelled out as a string, which a factory
 * knowing one marker kind turns into objects. A read is usually judged by writing the document
 * again, since a value lost on the way shows as changed bytes. Refused input must also leave the
 * document empty. The save tests work in a temporary folder of their own and check what a success
 * or a failure leaves on disk.
 */
#include "DocumentBytes.h"
#include "TestKinds.h"
#include "support/FileBytes.h"
#include "support/LeastSeconds.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "support/TestData.h"
#include <filesystem>
#include <memory>

namespace vellomy
{
namespace
{

using test::FileBytes;
using test::TestMarker;
using test::Written;

// Ends in a slash, so a file name can be appended directly; by itself it also serves as the path
// of an existing folder.
const wxString DataDir = wxString(vellomy::test::TestDataDir()) + "/document/";

// Puts the marker in the place of the shape kind, so `<type>7</type>` in the files below yields a
// TestMarker with its own mark and note. Other kinds that need a maker stay without one, which the
// malformed table relies on.
QuestionFactory MarkerFactory()
{
    QuestionFactory factory;
    factory.Register<TestMarker>(QuestionType::Shape);
    return factory;
}

// The factory is a temporary that lives until the shared helper returns, so each read gets a new
// one. `error` may stay null where a test does not look at the reason for a refusal.
bool ReadBytes(const std::string& bytes, Document& document, wxString* error = nullptr)
{
    return test::ReadBytes(bytes, MarkerFactory(), document, error);
}

// The document of two-pages.puz, built in memory.
std::unique_ptr<Document> TwoPages()
{
    // The values differ from the reader's defaults where a lost tag should show, for example
    // margins of 40 and 25 against the default 30 and 30. Changing any value written here means
    // changing two-pages.puz too, because several tests compare the two byte for byte.
    auto document = std::make_unique<Document>();
    document->SetVersion(3);
    document->SetProjID(5);
    document->SetName("Spelling & sums.puz");
    document->SetMargin(40, 25);
    document->SetPageNumbering(false);
    document->SetPrintOrientation(2);
    document->AddPage();
    document->AddPage();
    document->Add(std::make_unique<Question>());
    // The marker stands between two plain objects, so it is object 2 of the document but the first
    // and only one on page 2. That keeps the numbering within the document apart from the
    // numbering within a page.
    auto marker = std::make_unique<TestMarker>();
    marker->SetSize(120, 80);
    marker->SetCanRegenerate(false);
    marker->SetColour(wxColour(10, 20, 30));
    marker->SetPosition(100, -50);
    // The fraction is deliberate: the angle reads back as 359.0, so the file keeps whole degrees,
    // cut and not rounded up to 360.
    marker->SetRotationAngle(359.7);
    marker->SetCustomPlacement(true);
    marker->SetPageOn(2);
    marker->mark = 42;
    // The angle brackets must be escaped on writing, or `<b>` would be taken for a tag when the
    // file is read.
    marker->note = "a <b> note";
    document->Add(std::move(marker));
    document->Add(std::make_unique<Question>());
    return document;
}

TEST(WriterTest, EmptyDocumentIsWrittenByteForByte)
{
    // One page and no objects, everything else left at its default, so the stored file pins down
    // the header alone.
    Document document;
    document.AddPage();
    EXPECT_EQ(Written(document), FileBytes(DataDir + "empty-document.puz"));
}

TEST(WriterTest, ObjectsAreWrittenInStackingOrderByteForByte)
{
    // The comparison covers tag order and line breaks as well as values, so a harmless-looking
    // change of layout in the writer fails here.
    EXPECT_EQ(Written(*TwoPages()), FileBytes(DataDir + "two-pages.puz"));
}

TEST(ReaderTest, StoredFileReadsBackAndWritesTheSameBytes)
{
    // This test reads through the path overload, while the others mostly hand over bytes already
    // in memory.
    Document document;
    const QuestionFactory factory = MarkerFactory();
    DocumentReader reader(factory);
    ASSERT_TRUE(reader.Read(FilePath::FromText(DataDir + "two-pages.puz"), document))
        << reader.GetError();
    EXPECT_EQ(document.GetName(), "Spelling & sums.puz");
    EXPECT_EQ(document.GetNumPages(), 2);
    EXPECT_EQ(document.GetPrintOrientation(), 2);
    EXPECT_EQ(document.GetPage(2)->GetWidth(), 1056);
    ASSERT_EQ(document.GetNumCells(), 3);
    const auto* marker = dynamic_cast<const TestMarker*>(document.GetQuestion(2));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetPageOn(), 2);
    // Object 2 of the document has cell number 1, because cells are counted per page and it is
    // alone on page 2.
    EXPECT_EQ(marker->GetCellNumber(), 1);
    EXPECT_EQ(marker->GetRotationAngle(), 359.0);
    EXPECT_EQ(marker->note, "a <b> note");
    EXPECT_EQ(document.GetPage(2)->GetNumCells(), 1);
    EXPECT_EQ(document.GetPage(1)->GetNumCells(), 2);
    // The copy holds 359.0 where the original held 359.7, yet the bytes agree, so cutting the
    // angle once does not make later saves drift.
    EXPECT_EQ(Written(document), FileBytes(DataDir + "two-pages.puz"));
}

TEST(ReaderTest, ReorderedHeaderAndUnknownTagsReadTheSame)
{
    // Both files must come out as two-pages.puz: the order of the header tags does not matter to
    // the reader, and tags it does not know are dropped and not carried into the next save.
    for (const char* name : {"reordered-header.puz", "extra-tags.puz"})
    {
        Document document;
        wxString error;
        ASSERT_TRUE(ReadBytes(FileBytes(DataDir + name), document, &error)) << name << error;
        EXPECT_EQ(Written(document), FileBytes(DataDir + "two-pages.puz")) << name;
    }
}

// A round-trip case: how to change the two-page document before writing it.
struct RoundTrip
{
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; a case works
    // only on the document it is given.
    void (*change)(Document&);
};

TEST(ReaderTest, RoundTripTable)
{
    const RoundTrip cases[] = {
        {"plain", [](Document&) {}},
        {"line break in the title", [](Document& d) { d.SetName("two\nlines"); }},
        {"title with <", [](Document& d) { d.SetName("a<b>c.puz"); }},
        {"title with entities", [](Document& d) { d.SetName("&lt; &amp; &"); }},
        {"non-ASCII title", [](Document& d) { d.SetName(wxString(L"caf\u00e9 \u20ac \u4e2d")); }},
        {"portrait, numbered",
         [](Document& d)
         {
             d.SetPrintOrientation(1);
             d.SetPageNumbering(true);
         }},
        {"widest margins", [](Document& d) { d.SetMargin(0, d.GetMaxMargin()); }},
        {"negative project", [](Document& d) { d.SetProjID(-1); }},
        {"objects changed",
         [](Document& d)
         {
             Question* q = d.GetQuestion(2);
             q->SetColour(wxColour(255, 255, 255));
             // Positions far outside the sheet are legal and must survive; the reader may not pull
             // them back onto the page.
             q->SetPosition(-100000, 100000);
             q->SetIsSelectable(false);
             // Puts a non-ASCII letter, both characters that need escaping and a line break into
             // one value.
             static_cast<TestMarker*>(q)->note = wxString(L"\u00e9<&\n");
         }},
    };
    for (const RoundTrip& c : cases)
    {
        // A new document for each case, so that one case's change does not carry over into the
        // next.
        auto original = TwoPages();
        c.change(*original);
        const std::string bytes = Written(*original);
        Document copy;
        wxString error;
        ASSERT_TRUE(ReadBytes(bytes, copy, &error)) << c.what << ": " << error;
        EXPECT_EQ(copy.GetName(), original->GetName()) << c.what;
        EXPECT_EQ(copy.GetNumCells(), original->GetNumCells()) << c.what;
        // The name and the object count give a readable failure first; this comparison then covers
        // whatever else the file holds.
        EXPECT_EQ(Written(copy), bytes) << c.what;
    }
}

TEST(ReaderTest, AcceptedOddities)
{
    // Two pages, so that an object on page 2 is valid in the cases below.
    const std::string head = "<kvd>\n<npages>2</npages>\n";
    {
        // The page tag's closing ">" is on the next line, followed directly by the own tags.
        Document document;
        ASSERT_TRUE(ReadBytes(head + "<q>\n<type>7</type>\n<pageon>2</pageon\n><mark>5</mark>\n"
                                     "</q>\n</kvd>",
                              document));
        EXPECT_EQ(document.GetQuestion(1)->GetPageOn(), 2);
        EXPECT_EQ(static_cast<TestMarker*>(document.GetQuestion(1))->mark, 5);
    }
    {
        // A placeholder's common tags are passed over by the document reader.
        Document document;
        ASSERT_TRUE(ReadBytes(head + "<q>\n<type>7</type>\n<order>4</order>\n</q>\n"
                                     "<q>\n<type>0</type>\n<xpos>5</xpos>\n<pageon>2</pageon\n>"
                                     "</q>\n</kvd>",
                              document));
        const Question* placeholder = document.GetQuestion(2);
        EXPECT_EQ(placeholder->GetQuestionType(), QuestionType::Question);
        // The file says xpos 5 and page 2, but the placeholder keeps its default position and
        // stays on page 1.
        EXPECT_EQ(placeholder->GetX(), -1000);
        EXPECT_EQ(placeholder->GetPageOn(), 1);
        // No order tag was given here; the object gets 5, one above the 4 of the object before it.
        EXPECT_EQ(placeholder->GetOrder(), 5);
    }
    {
        // Cut inside the final closing tag, the file still loads; pages without objects too.
        Document document;
        ASSERT_TRUE(ReadBytes(head + "</kv", document));
        EXPECT_EQ(document.GetNumPages(), 2);
        EXPECT_EQ(document.GetNumCells(), 0);
        // The header named nothing but the page count, so these are the values a document has when
        // the tags are absent.
        EXPECT_TRUE(document.GetPageNumbering());
        EXPECT_EQ(document.GetMargin(), std::make_pair(30, 30));
        EXPECT_EQ(document.GetVersion(), 0);
        EXPECT_EQ(document.GetProjID(), 0);
    }
    {
        // A title written by an 8-bit program, and a tag given twice takes its last value.
        Document document;
        // The byte E9 followed by `<` is not valid UTF-8, so the reader has to fall back to taking
        // it as a single 8-bit character. The page count is 2 in the head and 1 here, and the
        // later one holds.
        ASSERT_TRUE(ReadBytes(head + "<title>Caf\xe9</title><npages>1</npages>\n</kvd>", document));
        EXPECT_EQ(document.GetName(), wxString(L"Caf\u00e9"));
        EXPECT_EQ(document.GetNumPages(), 1);
    }
}

// The reader took margins up to 1,000 units, and a landscape sheet painted its margin frame
// outside itself. A file keeps opening, its margins bound to what the sheet holds either way it
// is turned.
TEST(ReaderTest, MarginsWiderThanTheSheetHoldsAreBoundToIt)
{
    struct Case
    {
        int xMargin, yMargin, orientation;
        std::pair<int, int> read;
    };
    // 407 is the widest margin: 407 is kept and 408 comes back as 407. The bound is the same for
    // orientation 1 and 2, and each axis is bound by itself, so 500 and 20 read as 407 and 20.
    const Case cases[] = {
        {1000, 1000, 2, {407, 407}},
        {500, 20, 1, {407, 20}},
        {407, 0, 2, {407, 0}},
        {30, 408, 1, {30, 407}},
    };
    for (const Case& c : cases)
    {
        Document document;
        // The margins come before the orientation in the file, so their bound cannot depend on the
        // orientation having been read first.
        ASSERT_TRUE(ReadBytes(wxString::Format("<kvd>\n<xmargin>%d</xmargin>\n<ymargin>%d</ymargin>"
                                               "\n<npages>1</npages>\n<orientation>%d</orientation>"
                                               "\n</kvd>",
                                               c.xMargin, c.yMargin, c.orientation)
                                  .ToStdString(),
                              document));
        EXPECT_EQ(document.GetMargin(), c.read) << c.xMargin << " " << c.yMargin;
        const wxRect sheet(0, 0, document.GetWidth(), document.GetHeight());
        const wxRect frame = document.GetPage(1)->GetMarginFrame(1.0);
        // Lying inside the sheet is not enough: margins that met in the middle would leave a frame
        // without area, hence the tests of width and height.
        EXPECT_TRUE(sheet.Contains(frame) && frame.width > 0 && frame.height > 0)
            << c.xMargin << " " << c.yMargin;
    }
}

// A file to be refused and the name it goes by in failure messages. The timing test below uses the
// same pair.
struct Malformed
{
    const char* what;
    std::string bytes;
};

TEST(ReaderTest, MalformedFilesAreRefusedAndAddNothing)
{
    const std::string head = "<kvd>\n<npages>1</npages>\n";
    std::string tooMany = head;
    // The `<=` makes one object more than MaxObjects, the smallest count that must be refused.
    for (int i = 0; i <= DocumentBase::MaxObjects; ++i)
        tooMany += "<q>\n<type>0</type>\n</q>\n";
    tooMany += "</kvd>";
    // Each case has a single fault, so a refusal can be traced to one check. 4294967297 is 2^32 +
    // 1: cut to 32 bits it would become 1, a valid page count, so the range must be checked before
    // narrowing. In the last case the page count follows the object, so an object's page can be
    // judged only once the header is complete.
    const Malformed cases[] = {
        {"empty file", ""},
        {"only text", "hello"},
        {"wrong first tag", "<kvdx>\n<npages>1</npages>\n</kvd>"},
        {"first tag cut", "<kv"},
        {"no npages", "<kvd>\n<title>x</title>\n</kvd>"},
        {"zero npages", "<kvd>\n<npages>0</npages>\n</kvd>"},
        {"negative npages", "<kvd>\n<npages>-2</npages>\n</kvd>"},
        {"npages not a number", "<kvd>\n<npages>abc</npages>\n</kvd>"},
        {"npages too large", "<kvd>\n<npages>2000000000</npages>\n</kvd>"},
        {"npages beyond 32 bits", "<kvd>\n<npages>4294967297</npages>\n</kvd>"},
        {"xmargin with a blank", head + "<xmargin>30 </xmargin>\n</kvd>"},
        {"xmargin out of range", head + "<xmargin>-5</xmargin>\n</kvd>"},
        {"ymargin not a number", head + "<ymargin>x</ymargin>\n</kvd>"},
        {"orientation 3", head + "<orientation>3</orientation>\n</kvd>"},
        {"version not a number", head + "<version></version>\n</kvd>"},
        {"project not a number", head + "<project>1e3</project>\n</kvd>"},
        {"pagenumbering not a number", head + "<pagenumbering>yes</pagenumbering>\n</kvd>"},
        {"formatversion not a number", head + "<formatversion>one</formatversion>\n</kvd>"},
        {"ncells not a number", head + "<ncells>?</ncells>\n</kvd>"},
        {"nquestions not a number", head + "<nquestions>-</nquestions>\n</kvd>"},
        {"q without type", head + "<q>\n<ch>5</ch>\n</q>\n</kvd>"},
        {"type not a number", head + "<q>\n<type>seven</type>\n</q>\n</kvd>"},
        {"abstract kind 1", head + "<q>\n<type>1</type>\n</q>\n</kvd>"},
        {"kind 11", head + "<q>\n<type>11</type>\n</q>\n</kvd>"},
        {"negative kind", head + "<q>\n<type>-1</type>\n</q>\n</kvd>"},
        {"kind with no reader", head + "<q>\n<type>2</type>\n</q>\n</kvd>"},
        {"own value malformed", head + "<q>\n<type>7</type>\n<mark>x</mark>\n</q>\n</kvd>"},
        // Taken as the default until a save wrote that instead of the value the file held.
        {"common value malformed", head + "<q>\n<type>7</type>\n<xpos>abc</xpos>\n</q>\n</kvd>"},
        {"common value out of range", head + "<q>\n<type>7</type>\n<cw>-1</cw>\n</q>\n</kvd>"},
        {"cut inside a tag name", head + "<q>\n<type>7</type>\n<ma"},
        {"cut inside a value", head + "<q>\n<type>7</type>\n<mark>4"},
        {"cut between tags", head + "<q>\n<type>7</type>\n<mark>4</mark>\n"},
        {"cut inside the closing tag", head + "<q>\n<type>7</type>\n</q"},
        {"cut after q", head + "<q"},
        {"more than 250 objects", tooMany},
        // No version put an object where no page shows it.
        {"an object on page 0", head + "<q>\n<type>7</type>\n<pageon>0</pageon\n></q>\n</kvd>"},
        {"an object past the last page",
         head + "<q>\n<type>7</type>\n<pageon>2</pageon\n></q>\n</kvd>"},
        {"pages named after an object past them",
         "<kvd>\n<q>\n<type>7</type>\n<pageon>3</pageon\n></q>\n<npages>2</npages>\n</kvd>"},
    };
    for (const Malformed& c : cases)
    {
        Document document;
        wxString error;
        EXPECT_FALSE(ReadBytes(c.bytes, document, &error)) << c.what;
        // A refusal must come with a reason, or the caller would have nothing to show.
        EXPECT_FALSE(error.empty()) << c.what;
        // Many cases fail after a valid page count, title or object has been read, so these checks
        // show that the reader does not leave a half-filled document behind.
        EXPECT_EQ(document.GetNumPages(), 0) << c.what;
        EXPECT_EQ(document.GetNumCells(), 0) << c.what;
        EXPECT_EQ(document.GetName(), "") << c.what;
    }
}

// A 100 MB title, colour or tag name was read whole: about a minute and a gigabyte. A value is
// refused where it passes its bound, so one of 8 MB costs what one of 512 KB does, not sixteen
// times as much (four times, and a few milliseconds, for a busy machine's noise), beyond what
// merely holding its bytes costs; and a refusal of 512 KB costs no more than reading a document
// of as many bytes that is taken (the same four times and a few milliseconds): a refusal is no
// slower than a read.
TEST(ReaderTest, ValuesBeyondWhatTheWriterMakesAreRefusedQuickly)
{
    const std::string head = "<kvd>\n<npages>1</npages>\n";
    const auto cases = [&head](size_t length)
    {
        const std::string huge(length, 'v');
        // The number is a run of zeros, whose value 0 is a valid margin, so only its length gives
        // a reason to refuse it.
        return std::vector<Malformed>{
            {"a title", head + "<title>" + huge + "</title>\n</kvd>"},
            {"an object's colour",
             head + "<q>\n<type>7</type>\n<qcolor>" + huge + "</qcolor>\n</q>\n</kvd>"},
            {"a tag name", head + "<" + huge + ">\n</kvd>"},
            {"a number", head + "<xmargin>" + std::string(length, '0') + "</xmargin>\n</kvd>"},
        };
    };
    const auto seconds = [](const std::string& bytes)
    {
        // The document is made inside the timed function, so each run reads into an empty one.
        return test::LeastProcessorSeconds(
            [&bytes]
            {
                Document document;
                ReadBytes(bytes, document);
            });
    };
    const std::vector<Malformed> small = cases(512 * 1024);
    const std::vector<Malformed> large = cases(8 * 1024 * 1024);
    // Taken: as many bytes, the title's room blank between the tags.
    const std::string taken =
        head + "<title>t</title>" + std::string(512 * 1024, ' ') + "<xmargin>1</xmargin>\n</kvd>";
    {
        Document document;
        // Makes sure the yardstick is a file that really is taken; otherwise refusals would be
        // timed against another refusal.
        ASSERT_TRUE(ReadBytes(taken, document));
    }
    const double reading = seconds(taken);
    // `small` and `large` come from the same lambda, so index i is the same kind of fault at 512
    // KB and at 8 MB.
    for (size_t i = 0; i < large.size(); ++i)
    {
        const Malformed& c = large[i];
        Document document;
        wxString error;
        EXPECT_FALSE(ReadBytes(c.bytes, document, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(document.GetNumPages(), 0) << c.what;
        // Holding the bytes costs by itself what their length does (a copy, and much more
        // under a memory checker): the same bytes refused at their first tag.
        std::string refusedAtHead = c.bytes;
        // Turns `<kvd>` into `<kvx>` without changing the length, so the reader stops at the first
        // tag and the time left is that of handling the bytes.
        refusedAtHead.replace(1, 3, "kvx");
        const double refusal = seconds(small[i].bytes);
        // If refusing 512 KB took 0.05 s, a reader that went through the whole value would need
        // about 0.8 s for 8 MB, while the limit is 0.22 s plus the cost of holding the bytes.
        EXPECT_LT(seconds(c.bytes), 4 * refusal + seconds(refusedAtHead) + 0.02) << c.what;
        EXPECT_LT(refusal, 4 * reading + 0.02)
            << c.what << ": refusing 512 KB took " << refusal << " s of processor time, reading "
            << reading << " s";
    }
    // A title as long as a file name may be, every byte escaped, still reads.
    Document document;
    // 255 characters take 1,275 bytes once each is written as `&amp;`, so a bound on the raw value
    // has to leave room for the escapes.
    std::string title;
    for (int i = 0; i < 255; ++i)
        title += "&amp;";
    ASSERT_TRUE(ReadBytes(head + "<title>" + title + "</title>\n</kvd>", document));
    EXPECT_EQ(document.GetName(), wxString(255, '&'));
}

TEST(ReaderTest, AfterReStackingOnEveryPageOpenAndSaveGiveTheSameBytes)
{
    // Two objects on each of two pages; each page's objects re-stacked in turn.
    Document document;
    document.AddPage();
    document.AddPage();
    // Plain pointers to objects the document owns; they stay usable because nothing is removed
    // during the test.
    std::vector<Question*> objects;
    for (int i = 0; i < 4; ++i)
    {
        auto marker = std::make_unique<TestMarker>();
        marker->mark = i;
        // Marks 0 and 1 go on page 1, marks 2 and 3 on page 2.
        marker->SetPageOn(i < 2 ? 1 : 2);
        objects.push_back(document.Add(std::move(marker)));
    }
    document.SendToBack(objects[3]);
    document.BringToFront(objects[0]);
    document.SendToBack(objects[1]);
    const std::string saved = Written(document);

    Document reopened;
    ASSERT_TRUE(ReadBytes(saved, reopened));
    EXPECT_EQ(Written(reopened), saved);
    // Compared with the live document and not with a fixed list, so the test asks only that the
    // stacking survives a save, whatever order the calls above produced.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(static_cast<TestMarker*>(reopened.GetQuestion(i))->mark,
                  static_cast<TestMarker*>(document.GetQuestion(i))->mark)
            << i;
}

TEST(ReaderTest, ObjectsOfEqualOrderKeepTheirPlaceInTheFile)
{
    // Files that older versions wrote may hold equal orders.
    std::string bytes = "<kvd><npages>1</npages>";
    for (int mark : {7, 8, 9})
        bytes += "<q><type>7</type><order>4</order><mark>" + std::to_string(mark) + "</mark></q>";
    bytes += "</kvd>";
    Document document;
    ASSERT_TRUE(ReadBytes(bytes, document));
    // The marks 7, 8 and 9 must stay at places 1, 2 and 3. A sort that does not keep equal orders
    // in sequence could swap them.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(static_cast<TestMarker*>(document.GetQuestion(i))->mark, 6 + i);
    const std::string saved = Written(document);
    Document again;
    ASSERT_TRUE(ReadBytes(saved, again));
    EXPECT_EQ(Written(again), saved);
}

TEST(ReaderTest, MissingFileIsRefused)
{
    Document document;
    // An empty factory will do, since no read here gets as far as an object.
    QuestionFactory factory;
    DocumentReader reader(factory);
    EXPECT_FALSE(reader.Read(FilePath::FromText(DataDir + "no-such-file.puz"), document));
    // Some systems let a folder be opened like a file, so a successful open alone must not count
    // as having a document.
    EXPECT_FALSE(reader.Read(FilePath::FromText(DataDir), document)); // a folder
    EXPECT_EQ(document.GetNumPages(), 0);
}

TEST(ReaderTest, ProgressRisesWithinItsRangeToTheEnd)
{
    std::string bytes = "<kvd>\n<npages>1</npages>\n";
    for (int i = 0; i < 200; ++i)
        bytes += "<q>\n<type>7</type>\n<mark>1</mark>\n</q>\n";
    bytes += "</kvd>";
    std::vector<int> seen;
    const QuestionFactory factory = MarkerFactory();
    DocumentReader reader(factory);
    reader.SetProgress([&seen](int percent) { seen.push_back(percent); });
    Document document;
    TagReader in(bytes);
    ASSERT_TRUE(reader.Read(in, document));
    ASSERT_FALSE(seen.empty());
    // Repeated values are allowed, falling ones are not. With the first at least 0 and the last
    // exactly 100, every value reported lies in that range.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
}

TEST(ReaderTest, FactoryMakesTextBoxesWithWhatTheMakerCaptured)
{
    // The program registers its text boxes with the view their controls belong to; here a tag.
    const Question* made = nullptr;
    QuestionFactory factory;
    factory.Register(QuestionType::Label,
                     [&made]
                     {
                         auto box = std::make_unique<TestMarker>(QuestionType::Label);
                         made = box.get();
                         return box;
                     });
    factory.Register(QuestionType::Puzzle, [] { return std::make_unique<Question>(); });
    // Registering a maker for Puzzle does not make kind 1 known, while kind 0 is known though
    // neither registration is for it.
    EXPECT_FALSE(factory.Knows(1));
    EXPECT_TRUE(factory.Knows(0));
    DocumentReader reader(factory);
    Document document;
    TagReader in(std::string("<kvd><npages>1</npages><q><type>5</type></q></kvd>"));
    ASSERT_TRUE(reader.Read(in, document));
    // The same address means the document took over the very object the maker returned, with
    // whatever the maker had given it, and not a copy.
    EXPECT_EQ(document.GetQuestion(1), made);
    EXPECT_EQ(document.GetQuestion(1)->GetQuestionType(), QuestionType::Label);
}

// Each test gets its own fixture object and with it a new folder, so the file counts below start
// from nothing.
class SaveTest : public testing::Test
{
protected:
    test::TempDir m_dir;
};

TEST_F(SaveTest, SaveWritesTheFileAndMarksTheDocumentSaved)
{
    auto document = TwoPages();
    const wxString path = m_dir.Path() + "/sheet.puz";
    EXPECT_TRUE(document->Save(FilePath::FromText(path)));
    EXPECT_TRUE(document->IsSaved());
    EXPECT_EQ(FileBytes(path), FileBytes(DataDir + "two-pages.puz"));
    // The sheet is the only file: nothing used on the way to writing it may remain beside it.
    EXPECT_EQ(m_dir.FileCount(), 1u);
}

TEST_F(SaveTest, SaveIntoAMissingFolderFailsAndLeavesTheDocumentUnsaved)
{
    auto document = TwoPages();
    // Save does not create folders; the missing one makes it fail.
    EXPECT_FALSE(document->Save(FilePath::FromText(m_dir.Path() + "/missing/sheet.puz")));
    EXPECT_FALSE(document->IsSaved());
}

TEST_F(SaveTest, AFailedObjectLeavesTheOldFileAsItWas)
{
    const wxString path = m_dir.Put("sheet.puz", "old contents");
    auto document = TwoPages();
    // The failing object is the second of three, so the failure comes in the middle of the
    // document. The old file survives only if it is not replaced until every object has been
    // written.
    static_cast<TestMarker*>(document->GetQuestion(2))->failSave = true;
    EXPECT_FALSE(document->Save(FilePath::FromText(path)));
    EXPECT_FALSE(document->IsSaved());
    EXPECT_EQ(FileBytes(path), "old contents");
    EXPECT_EQ(m_dir.FileCount(), 1u);
}

// Whether `path` is a symbolic link (not followed) leading to `target`.
bool IsLinkTo(const wxString& path, const std::string& target)
{
    const std::filesystem::path link(path.fn_str().data());
    // The order matters: read_symlink throws on anything that is not a link. The target is
    // compared as stored, so a relative one must still be relative after a save.
    return std::filesystem::is_symlink(link) && std::filesystem::read_symlink(link) == target;
}

void Link(const std::string& target, const wxString& link)
{
    // The target is stored as given, so a relative one counts from the link's own folder and may
    // name a file that does not exist yet. An existing name makes this throw, so each case needs a
    // new link name.
    std::filesystem::create_symlink(target, std::filesystem::path(link.fn_str().data()));
}

TEST_F(SaveTest, SavingThroughASymbolicLinkWritesTheFileItLeadsToAndKeepsTheLink)
{
    const std::string expected = FileBytes(DataDir + "two-pages.puz");
    test::TempDir other;
    struct Case
    {
        const char* what;
        std::string link;   // the name saved to, a link to...
        std::string target; // ...this, relative to the folder
        std::string real;   // the file written, relative to the folder
    };
    const std::string elsewhere = std::string(other.Path().fn_str()) + "/real.puz";
    // The order counts: the third case goes through link.puz, which the first one makes. An empty
    // `real` stands for the file in the other folder.
    const Case cases[] = {
        {"a relative link", "link.puz", "real.puz", "real.puz"},
        {"a link into another folder", "far.puz", elsewhere, ""},
        {"a link to a link", "twice.puz", "link.puz", "real.puz"},
        {"a link to a file not there yet", "new.puz", "sub/made.puz", "sub/made.puz"},
    };
    // Made beforehand because saving into a missing folder fails, also when a link leads there.
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.Path() + "/sub"));
    m_dir.Put("real.puz", "old contents");
    other.Put("real.puz", "old contents");
    for (const Case& c : cases)
    {
        const wxString link = m_dir.Path() + "/" + c.link;
        Link(c.target, link);
        auto document = TwoPages();
        EXPECT_TRUE(document->Save(FilePath::FromText(link))) << c.what;
        EXPECT_TRUE(IsLinkTo(link, c.target)) << c.what;
        const wxString real = c.real.empty() ? wxString(elsewhere) : m_dir.Path() + "/" + c.real;
        EXPECT_EQ(FileBytes(real), expected) << c.what;
        EXPECT_EQ(FileBytes(link), expected) << c.what;
        // Two cases write real.puz; with the old contents back in place, the second cannot pass on
        // what the first one wrote.
        m_dir.Put("real.puz", "old contents");
    }
    // Only the files and links themselves: no temporary file is left anywhere.
    EXPECT_EQ(m_dir.FileCount(), 6u);
    // The other folder still holds just its real.puz, so the save through far.puz replaced that
    // file and added none.
    EXPECT_EQ(other.FileCount(), 1u);
}

TEST_F(SaveTest, LinksInALoopAreNotSavedThrough)
{
    const wxString a = m_dir.Path() + "/a.puz";
    const wxString b = m_dir.Path() + "/b.puz";
    // Each link names the other, so following them has no end; Save has to give up and leave both
    // links as they were.
    Link("b.puz", a);
    Link("a.puz", b);
    auto document = TwoPages();
    EXPECT_FALSE(document->Save(FilePath::FromText(a)));
    EXPECT_FALSE(document->IsSaved());
    EXPECT_TRUE(IsLinkTo(a, "b.puz"));
    EXPECT_TRUE(IsLinkTo(b, "a.puz"));
}

} // namespace
} // namespace vellomy
