// Text boxes in the document file and in undo snapshots.
#include "TextBoxFixture.h"

#include "document/DocumentReader.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "support/FileBytes.h"
#include "support/HostileRichText.h"
#include "support/LeastSeconds.h"
#include "support/PicturesThatClaimMore.h"
#include "support/TempDir.h"
#include "support/XmlCounter.h"
#include "textbox/TextBoxKinds.h"

#include <functional>
#include <tuple>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// A box whose snapshots a test can spoil.
class OpenLabel : public Label
{
public:
    using Label::Label;
    void SpoilSnapshot(int index)
    {
        m_textHistory[index].xml = std::make_shared<const std::string>("not xml at all");
    }
};

class StorageTest : public TextBoxFixture
{
protected:
    // A box with "Hi" in bold and " there" plain.
    Label* StyledBox()
    {
        Label* box = NewBox(wxSize(220, 80));
        box->Append("Hi", true, false, false);
        box->Append(" there", false, false, false);
        box->SetSize(220, 80);
        box->SetPosition(40, 50);
        box->SetPageOn(2);
        box->SetRotationAngle(30.6);
        return box;
    }
    static std::string Saved(Label& box)
    {
        TagWriter out;
        EXPECT_TRUE(box.Save(out));
        return out.GetBytes();
    }
    // A fresh box as the reader makes it, filled from `bytes`.
    Label* ReadBox(const std::string& bytes, bool* ok = nullptr)
    {
        Label* box = NewBox(wxSize(100, 30));
        TagReader in(bytes);
        const bool read = box->Read(in);
        if (ok)
            *ok = read;
        return box;
    }
};

} // namespace

TEST_F(StorageTest, SavedAsCommonTagsThenTheXmlBetweenBufferAndTheEndByte)
{
    Label* box = StyledBox();
    TagWriter common;
    box->SaveBase(common);
    const std::string xml = Xml(*box);
    ASSERT_EQ(xml.rfind("<?xml", 0), 0u);
    ASSERT_GE(xml.size(), 12u);
    EXPECT_EQ(xml.substr(xml.size() - 12), "</richtext>\n");
    EXPECT_EQ(Saved(*box), common.GetBytes() + "<buffer>" + xml + "\x1E</buffer>\n");
    EXPECT_NE(common.GetBytes().find("</pageon\n>"), std::string::npos);
}

// A save right after a checkpoint takes the box's bytes from the snapshot just taken instead of
// writing a long text again, and saves what a fresh write of the box holds. A snapshot that keeps
// bytes of another writer's form (here its declaration) is no such copy and the box is written
// anew, unless every paragraph was written anew for it.
TEST_F(StorageTest, ASaveAfterACheckpointTakesTheSnapshotsBytesWhereTheyAreTheWritersOwn)
{
    const wxString line = wxString::FromUTF8("\xD0\x96\xD0\xB8 \"") + wxString('a', 3000) + " \"";
    const wxString lines = line + "\n" + line;
    const auto foreign = [&](const wxString& text)
    {
        Label* source = NewBox(wxSize(200, 100));
        source->SetText(text);
        std::string bytes = Saved(*source) + "</q>\n";
        const std::string declared = "encoding=\"ISO-8859-1\"";
        EXPECT_NE(bytes.find(declared), std::string::npos);
        return bytes.replace(bytes.find(declared), declared.size(), "encoding=\"UTF-8\"");
    };
    const struct
    {
        const char* what;
        wxString text;
        std::function<Label*()> box;
        int writesAtSave;
    } cases[] = {
        {"written here", lines,
         [&]
         {
             Label* box = NewBox(wxSize(200, 100));
             box->SetText(lines);
             box->Log();
             return box;
         },
         0},
        {"another writer's, its one paragraph changed", line,
         [&] { return ReadBox(foreign(line)); }, 0},
        {"another writer's, one of two paragraphs changed", lines,
         [&] { return ReadBox(foreign(lines)); }, 1},
    };
    for (const auto& c : cases)
    {
        Label* box = c.box();
        ASSERT_EQ(box->GetText(), c.text) << c.what;
        box->SetEditState(true);
        box->GetRichTextCtrl()->SetInsertionPoint(1);
        Type(*box->GetRichTextCtrl(), 'x');
        box->Log();
        const XmlCounter counter;
        const std::string saved = Saved(*box);
        EXPECT_EQ(counter.Writes(), c.writesAtSave) << c.what;
        EXPECT_NE(saved.find("<buffer>" + Xml(*box) + "\x1E"), std::string::npos) << c.what;
        bool ok = false;
        EXPECT_EQ(ReadBox(saved + "</q>\n", &ok)->GetText(), c.text.Left(1) + "x" + c.text.Mid(1))
            << c.what;
        EXPECT_TRUE(ok) << c.what;
    }
}

// Undo or Redo to a snapshot and a save then take the snapshot's bytes where the writer wrote
// them, and write the box anew where they are another writer's form (read from a file).
TEST_F(StorageTest, ASaveAfterUndoOrRedoTakesTheSnapshotsBytesWhereTheyAreTheWritersOwn)
{
    const wxString line = wxString::FromUTF8("\xD0\x96\xD0\xB8 \"") + wxString('a', 3000) + " \"";
    const wxString lines = line + "\n" + line;
    const auto foreign = [&](const wxString& text)
    {
        Label* source = NewBox(wxSize(200, 100));
        source->SetText(text);
        std::string bytes = Saved(*source) + "</q>\n";
        const std::string declared = "encoding=\"ISO-8859-1\"";
        return bytes.replace(bytes.find(declared), declared.size(), "encoding=\"UTF-8\"");
    };
    const struct
    {
        const char* what;
        wxString text;
        std::function<Label*()> box;
        int writesAfterUndo;
        int writesAfterRedo;
    } cases[] = {
        {"written here", lines,
         [&]
         {
             Label* box = NewBox(wxSize(200, 100));
             box->SetText(lines);
             return box;
         },
         0, 0},
        {"another writer's, its one paragraph changed", line,
         [&] { return ReadBox(foreign(line)); }, 1, 0},
        {"another writer's, one of two paragraphs changed", lines,
         [&] { return ReadBox(foreign(lines)); }, 1, 1},
    };
    for (const auto& c : cases)
    {
        Label* box = c.box();
        box->Log();
        box->SetEditState(true);
        box->GetRichTextCtrl()->SetInsertionPoint(1);
        Type(*box->GetRichTextCtrl(), 'x');
        box->Log();
        const wxString typed = c.text.Left(1) + "x" + c.text.Mid(1);
        for (const auto& [snapshot, text, writes] :
             {std::tuple(0, c.text, c.writesAfterUndo), std::tuple(1, typed, c.writesAfterRedo)})
        {
            box->Restore(snapshot);
            const XmlCounter counter;
            const std::string saved = Saved(*box);
            EXPECT_EQ(counter.Writes(), writes) << c.what << ", snapshot " << snapshot;
            EXPECT_NE(saved.find("<buffer>" + Xml(*box) + "\x1E"), std::string::npos)
                << c.what << ", snapshot " << snapshot;
            bool ok = false;
            EXPECT_EQ(ReadBox(saved + "</q>\n", &ok)->GetText(), text)
                << c.what << ", snapshot " << snapshot;
            EXPECT_TRUE(ok) << c.what << ", snapshot " << snapshot;
        }
    }
}

TEST_F(StorageTest, ReadBackIntoTheSameBoxWithWholeDegrees)
{
    Label* box = StyledBox();
    bool ok = false;
    Label* copy = ReadBox(Saved(*box) + "</q>\n", &ok);
    ASSERT_TRUE(ok);
    CustomRichTextCtrl* control = copy->GetRichTextCtrl();
    EXPECT_EQ(control->GetValue(), "Hi there");
    EXPECT_TRUE(IsBold(*control, 0));
    EXPECT_FALSE(IsBold(*control, 4));
    EXPECT_EQ(copy->GetSize(), wxSize(220, 80));
    EXPECT_EQ(copy->GetX(), 40);
    EXPECT_EQ(copy->GetY(), 50);
    EXPECT_EQ(copy->GetPageOn(), 2);
    EXPECT_EQ(copy->GetRotationAngle(), 30.0);
    EXPECT_EQ(control->GetSize(), wxSize(220, 80));
    EXPECT_EQ(control->GetTextRotation(), 30.0);
    EXPECT_EQ(Xml(*copy), Xml(*box));
    // Reading is no change of the user's, and leaves nothing to undo.
    EXPECT_FALSE(copy->IsDirty());
    EXPECT_FALSE(control->CanUndo());
    EXPECT_EQ(control->GetDefaultStyle().GetFlags(), RT_ATTR_FONT | RT_ATTR_EFFECTS);
}

TEST_F(StorageTest, BlanksAroundTheXmlAreNotRead)
{
    Label* box = StyledBox();
    bool ok = false;
    Label* copy = ReadBox("<buffer>\n \t" + Xml(*box) + "\r\n\n \x1E</buffer>\n</q>\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(copy->GetText(), "Hi there");
}

TEST_F(StorageTest, UnreadableContentsRefuseTheBox)
{
    const std::string xml = Xml(*StyledBox());
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not XML", "<cw>150</cw><buffer>garbage\x1E</buffer>\n</q>\n"},
        {"another root", "<buffer><?xml version=\"1.0\"?><other/>\x1E</buffer></q>"},
        {"empty", "<buffer>\x1E</buffer>\n</q>\n"},
        {"file ends inside the XML", "<buffer>" + xml.substr(0, xml.size() / 2)},
        {"file ends before </q>", "<cw>150</cw><buffer>" + xml + "\x1E</buffer>\n"},
    };
    for (const auto& c : cases)
    {
        bool ok = true;
        ReadBox(c.bytes, &ok);
        EXPECT_FALSE(ok) << c.what;
    }
}

TEST_F(StorageTest, ABlockWithoutContentsGivesAnEmptyBox)
{
    bool ok = false;
    Label* box = ReadBox("<cw>150</cw>\n<ch>40</ch>\n<unknown>1</unknown></q>\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(box->GetText(), "");
    EXPECT_EQ(box->GetSize(), wxSize(150, 40));
    EXPECT_EQ(box->GetRichTextCtrl()->GetSize(), wxSize(150, 40));
}

TEST_F(StorageTest, AbsurdSizesFromAFileKeepTheControlSmall)
{
    bool ok = false;
    Label* box = ReadBox("<cw>100000</cw><ch>100000</ch></q>", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(box->GetSize(), wxSize(100000, 100000));
    EXPECT_EQ(box->GetRichTextCtrl()->GetSize(),
              wxSize(CustomRichTextCtrl::MaxSide, CustomRichTextCtrl::MaxSide));
}

TEST_F(StorageTest, TheDocumentReaderMakesTextBoxesOnTheView)
{
    AddBox(60, 70, wxSize(250, 90))->Append("stored text", true, false, false);
    TagWriter out;
    ASSERT_TRUE(document->WriteTo(out));

    QuestionFactory factory;
    RegisterTextBoxKinds(factory, view);
    Document read;
    DocumentReader reader(factory);
    TagReader in(out.GetBytes());
    ASSERT_TRUE(reader.Read(in, read)) << reader.GetError();
    ASSERT_EQ(read.GetNumCells(), 1);
    auto* box = dynamic_cast<Label*>(read.GetQuestion(1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), "stored text");
    EXPECT_EQ(box->GetRichTextCtrl()->GetParent(), view);
    EXPECT_EQ(box->GetSize(), wxSize(250, 90));
}

// A document of `boxes` text boxes of the largest size, each holding `contents` as its XML.
std::string BoxesDocument(int boxes, const std::string& contents)
{
    std::string bytes = "<kvd>\n<npages>1</npages>\n";
    for (int i = 0; i < boxes; ++i)
        bytes += "<q>\n<type>5</type>\n<cw>4096</cw>\n<ch>4096</ch>\n<buffer>" + contents +
                 "\x1E</buffer>\n</q>\n";
    return bytes + "</kvd>\n";
}

// Every box kept a picture of the page behind it at its full size, made while the file was
// read: sixteen boxes of 4096 x 4096 took a gigabyte.
TEST_F(StorageTest, ReadBoxesKeepNoPictureOfThePageBehindThem)
{
    QuestionFactory factory;
    RegisterTextBoxKinds(factory, view);
    Document read;
    DocumentReader reader(factory);
    TagReader in(BoxesDocument(16, LongRichText(1, 4)));
    ASSERT_TRUE(reader.Read(in, read)) << reader.GetError();
    ASSERT_EQ(read.GetNumCells(), 16);
    for (int i = 1; i <= 16; ++i)
    {
        auto* box = dynamic_cast<Label*>(read.GetQuestion(i));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetRichTextCtrl()->GetClientSize(), wxSize(4096, 4096));
        EXPECT_FALSE(box->GetRichTextCtrl()->GetBackgroundImage().IsOk()) << i;
    }
    // The one box edited in place takes its picture, and drops it when the editing ends.
    auto* box = dynamic_cast<Label*>(read.GetQuestion(3));
    box->SetEditState(true);
    box->SetRichTextCtrlBackground(0, 0);
    EXPECT_TRUE(box->GetRichTextCtrl()->GetBackgroundImage().IsOk());
    box->SetEditState(false);
    EXPECT_FALSE(box->GetRichTextCtrl()->GetBackgroundImage().IsOk());
}

// Pictures inside text boxes were decoded at layout and counted nowhere. A document past the
// budget (and past what its own bytes hold, a few megabytes here) is refused as soon as it passes
// it, at the cost of reading three pictures: no more than four times the read of a document of one
// that fits, and a few milliseconds for a busy machine's noise.
TEST_F(StorageTest, PicturesInBoxesCountAgainstTheDocumentsBudget)
{
    QuestionFactory factory;
    RegisterTextBoxKinds(factory, view);
    const std::string whole = Hex(EncodedPicture(wxImage(4096, 4096), wxBITMAP_TYPE_PNG));
    const std::string fits = BoxesDocument(1, PicturesRichText(1, whole));
    const auto secondsToRead = [&factory](const std::string& bytes)
    {
        return test::LeastProcessorSeconds(
            [&]
            {
                Document read;
                DocumentReader reader(factory);
                TagReader in(bytes);
                reader.Read(in, read);
            });
    };
    const double oneFits = secondsToRead(fits);
    const struct
    {
        const char* what;
        std::string bytes;
    } documents[] = {
        {"one box holding forty pictures of 4096 x 4096",
         BoxesDocument(1, PicturesRichText(40, whole))},
        {"three boxes holding one such picture each", BoxesDocument(3, PicturesRichText(1, whole))},
    };
    for (const auto& document : documents)
    {
        SCOPED_TRACE(document.what);
        Document read;
        DocumentReader reader(factory);
        TagReader in(document.bytes);
        EXPECT_FALSE(reader.Read(in, read));
        EXPECT_EQ(read.GetNumCells(), 0);
        EXPECT_LT(secondsToRead(document.bytes), 4 * oneFits + 0.05);
    }
    // One such picture fits, and what it holds leaves the rest of the budget to the others.
    Document read;
    DocumentReader reader(factory);
    TagReader in(fits);
    ASSERT_TRUE(reader.Read(in, read)) << reader.GetError();
    auto* box = dynamic_cast<Label*>(read.GetQuestion(1));
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->GetPixelCost(), 3 * 4096LL * 4096);
    EXPECT_EQ(read.AllowanceFor(nullptr), PixelBudget::DocumentPixels - box->GetPixelCost());
}

// A budget bounds what a file's few bytes make the program hold beyond themselves: a version
// let a text box take 20,000 letters beside a picture of the whole budget, and no version opened
// the file it saved. What a file's own bytes hold is read beyond the budget, a character's worth
// a byte; what they do not (a paragraph holds more than its tags) still counts. A save writes a
// document beyond the budget only as a file that its reader takes, and leaves the old one else.
TEST_F(StorageTest, AFileHoldsBeyondTheBudgetWhatItsOwnBytesHold)
{
    QuestionFactory factory;
    RegisterTextBoxKinds(factory, view);
    const test::TempDir folder;
    const struct
    {
        const char* what;
        wxString text;
        bool heldByItsBytes;
    } texts[] = {
        {"20,000 letters", wxString('w', 20000), true},
        {"2,000 accented letters", wxString(wxUniChar(0xE9), 2000), true},
        {"1,000 empty lines", wxString('\n', 1000), false},
    };
    for (const auto& text : texts)
    {
        SCOPED_TRACE(text.what);
        Document written("written", 1);
        written.SetLayout();
        auto made = std::make_unique<Label>(new CustomRichTextCtrl(view, wxSize(300, 200), 106));
        made->SetText(text.text);
        const long long holds = made->GetPixelCost();
        ASSERT_NE(written.Add(std::move(made)), nullptr);
        TagWriter out;
        ASSERT_TRUE(written.WriteTo(out));
        const std::string bytes = out.GetBytes();
        EXPECT_EQ(holds <= PixelBudget::HeldByByte * static_cast<long long>(bytes.size()),
                  text.heldByItsBytes);

        // What the document read holds, where it and its reader were given `budget`; -1 when
        // refused.
        const auto reads = [&](const std::string& file, long long budget)
        {
            Document read;
            read.SetBudget(budget);
            DocumentReader reader(factory);
            reader.SetPixelBudget(budget);
            TagReader in(file);
            if (!reader.Read(in, read) || read.GetNumCells() != 1)
                return -1LL;
            return read.GetBudget() - read.AllowanceFor(nullptr);
        };
        // What the file needs of the budget, and a unit less.
        const long long needed =
            std::max(0LL, reads(bytes, PixelBudget::DocumentPixels) -
                              PixelBudget::HeldByByte * static_cast<long long>(bytes.size()));
        EXPECT_EQ(needed > 0, !text.heldByItsBytes);
        EXPECT_GT(reads(bytes, needed), 0);
        if (needed > 0)
        {
            EXPECT_EQ(reads(bytes, needed - 1), -1);
        }

        // A document holding more than its budget.
        const wxString path = folder.Put(wxString("saved-") + text.what, "old");
        written.SetBudget(0);
        EXPECT_EQ(written.Save(FilePath::FromText(path)), text.heldByItsBytes);
        const std::string saved = test::FileBytes(path);
        EXPECT_EQ(saved == "old", !text.heldByItsBytes);
        EXPECT_EQ(reads(saved, 0) > 0, text.heldByItsBytes);
    }
}

TEST_F(StorageTest, SnapshotsRestoreGeometryAndContents)
{
    auto owned = std::make_unique<OpenLabel>(new CustomRichTextCtrl(view, wxSize(200, 60), 106));
    OpenLabel* box = owned.get();
    box->SetText("one");
    box->SetPosition(10, 10);
    box->Log();
    box->SetText("two");
    box->SetPosition(20, 20);
    box->Log();
    box->SetText("three");
    box->SetPosition(30, 30);
    box->Log();
    EXPECT_EQ(box->GetHistorySize(), 3);
    EXPECT_EQ(box->GetHistoryIndex(), 2);

    box->Restore(0);
    EXPECT_EQ(box->GetText(), "one");
    EXPECT_EQ(box->GetX(), 10);
    EXPECT_EQ(box->GetHistoryIndex(), 0);
    // Stepped back, the next snapshot drops those after the current one.
    box->SetText("four");
    box->Log();
    EXPECT_EQ(box->GetHistorySize(), 2);
    EXPECT_EQ(box->GetHistoryIndex(), 1);
    box->Restore(0);
    EXPECT_EQ(box->GetText(), "one");
    box->Restore(1);
    EXPECT_EQ(box->GetText(), "four");

    for (int outside : {2, -1})
    {
        box->Restore(outside);
        EXPECT_EQ(box->GetText(), "four");
        EXPECT_EQ(box->GetHistoryIndex(), 1);
    }

    // A snapshot that cannot be read puts the geometry back and keeps the text.
    box->SpoilSnapshot(0);
    box->Restore(0);
    EXPECT_EQ(box->GetX(), 10);
    EXPECT_EQ(box->GetText(), "four");
}

// Undo read a box's snapshot within a whole budget, whatever the rest of the document held.
TEST_F(StorageTest, SnapshotsAreRestoredWithinWhatTheDocumentLeavesTheBox)
{
    AddBox(10, 10);
    Label* box = AddBox(10, 200);
    const wxString longText(wxT('w'), 20000);
    box->SetText(longText);
    box->Log();
    box->SetText("short");
    box->Log();
    // The document holds the two boxes as they are and little more.
    document->SetBudget(PixelBudget::DocumentPixels - document->AllowanceFor(nullptr) + 1000);
    box->Restore(0);
    EXPECT_EQ(box->GetText(), "short");
    EXPECT_GE(document->AllowanceFor(nullptr), 0);

    document->SetBudget(PixelBudget::DocumentPixels);
    box->Restore(0);
    EXPECT_EQ(box->GetText(), longText);
}

TEST_F(StorageTest, RestoringForgetsTheControlsOwnHistoryAndKeepsTypingWorking)
{
    Label* box = NewBox(wxSize(200, 60));
    box->Log();
    CustomRichTextCtrl* control = box->GetRichTextCtrl();
    control->SetEditState(true);
    TypeText(*control, "a long line of typed text");
    EXPECT_TRUE(control->CanUndo());
    EXPECT_TRUE(box->IsDirty());

    box->Restore(0);
    EXPECT_EQ(box->GetText(), "");
    EXPECT_FALSE(control->CanUndo());
    EXPECT_FALSE(box->IsDirty());
    // The caret stood beyond the restored text: typing goes on from its start.
    TypeText(*control, "ok");
    EXPECT_EQ(box->GetText(), "ok");
}

TEST_F(StorageTest, OnlyTypingMakesTheDocumentTakeACheckpoint)
{
    Label* box = AddBox(10, 10);
    box->WriteLine("Across", true, false);
    box->Append("words", false, false, false);
    EXPECT_FALSE(document->LogTextObjects());
    CustomRichTextCtrl* control = box->GetRichTextCtrl();
    control->SetEditState(true);
    control->SetInsertionPointEnd();
    TypeText(*control, "x");
    EXPECT_TRUE(document->LogTextObjects());
    EXPECT_FALSE(document->LogTextObjects());
    box->SetDirty(true);
    EXPECT_TRUE(box->IsDirty());
}

TEST_F(StorageTest, TurnedBoxesOfferNoUndo)
{
    Label* box = NewBox(wxSize(200, 60));
    CustomRichTextCtrl* control = box->GetRichTextCtrl();
    control->SetEditState(true);
    TypeText(*control, "ab");
    EXPECT_TRUE(box->CanUndo());
    box->SetRotationAngle(90.0);
    EXPECT_FALSE(box->CanUndo());
    box->SetRotationAngle(360.0);
    EXPECT_TRUE(box->CanUndo());

    box->UndoLastText();
    EXPECT_EQ(box->GetText(), "a");
    EXPECT_TRUE(box->CanRedo());
    EXPECT_FALSE(box->RedoLastText());
    EXPECT_EQ(box->GetText(), "ab");
}
