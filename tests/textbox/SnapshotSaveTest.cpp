// Saves of a worksheet whose text box writes the bytes of the snapshot just taken for the undo
// history instead of its text once more: stopped at each step as a crash or a failing disk stops
// them, torn by a crash of the system, and after edits, saves and undo. Whatever happens, the
// file is the whole old worksheet or the whole new one, or its whole copy is offered, and a save
// writes what a fresh save of the same document writes.
#include "TextBoxFixture.h"

#include "document/DocumentReader.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "filesafety/ContentSum.h"
#include "filesafety/KeptCopyLook.h"
#include "support/ChildRun.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/XmlCounter.h"
#include "textbox/TextBoxKinds.h"

#include <wx/ffile.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <unistd.h>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

/// A paragraph of about `bytes` bytes of numbered sentences, with no line break.
wxString LongParagraph(size_t bytes)
{
    std::string text;
    for (int sentence = 0; text.size() < bytes; ++sentence)
        text += "Sentence " + std::to_string(sentence) + " of the long paragraph holds words. ";
    return wxString::FromUTF8(text);
}

/// How a save is stopped at its step.
enum class Stop
{
    Kill,     // as a crash of the program or the system
    DiskFull, // that step and every later one fail, as a disk that has filled
    ReadOnly, // ... as a disk that the system made read-only after errors
};

/// How the stop is told, the error of a disk that fails, and the words of its message, which
/// names the disk that failed: the document's, or that of the kept folder, where new contents
/// wait before they are written in place.
struct StopKind
{
    Stop stop;
    const char* what;
    int error;
    std::vector<std::string> told;
};
const StopKind Stops[] = {
    {Stop::Kill, "killed", 0, {}},
    {Stop::DiskFull, "the disk is full", ENOSPC, {"the disk is full", "there is no room"}},
    {Stop::ReadOnly, "the disk is read-only", EROFS, {"the disk is read-only"}},
};

/// Whether `message` holds any of `words`.
bool Says(const std::string& message, const std::vector<std::string>& words)
{
    for (const std::string& each : words)
        if (message.find(each) != std::string::npos)
            return true;
    return false;
}

/// What a save in a child process came to: its steps in order, how it ended ("" when it was
/// killed), and how many times the box's text was written for it.
struct StoppedSave
{
    std::vector<std::string> steps;
    std::string end;
    int textWrites = -1;
};

/// The worksheet's file and the user's data folder, where kept copies go, as the test's own.
class SnapshotSaveTest : public TextBoxFixture
{
protected:
    void SetUp() override
    {
        TextBoxFixture::SetUp();
        const char* data = std::getenv("XDG_DATA_HOME");
        oldData = data ? data : "";
        ::setenv("XDG_DATA_HOME", (folder.Path() + "/data").fn_str(), 1);
        RegisterTextBoxKinds(factory, view);
    }
    void TearDown() override
    {
        ::setenv("XDG_DATA_HOME", oldData.c_str(), 1);
        TextBoxFixture::TearDown();
    }

    /// The document's checkpoint as the main window takes it before a save.
    void Checkpoint()
    {
        if (document->LogTextObjects())
            frame->UpdateViewAndCreateBackup();
    }
    /// Types `text` into the box at the character `at`.
    static void TypeAt(Label& box, long at, const wxString& text)
    {
        box.SetEditState(true);
        box.GetRichTextCtrl()->SetInsertionPoint(at);
        TypeText(*box.GetRichTextCtrl(), text);
    }

    /// What the document writes now, in memory.
    std::string Written() const
    {
        TagWriter out;
        EXPECT_TRUE(document->WriteTo(out));
        return out.GetBytes();
    }
    /// The text of each text box of the worksheet `bytes`; none when it does not read.
    std::optional<std::vector<wxString>> TextsIn(const std::string& bytes) const
    {
        Document read;
        DocumentReader reader(factory);
        TagReader in(bytes);
        if (!reader.Read(in, read))
            return std::nullopt;
        std::vector<wxString> texts;
        for (Question* object : read.GetQuestions())
            if (auto* box = dynamic_cast<Label*>(object))
                texts.push_back(box->GetText());
        return texts;
    }
    /// The text of each text box of the document.
    std::vector<wxString> Texts() const
    {
        std::vector<wxString> texts;
        for (Question* object : document->GetQuestions())
            if (auto* box = dynamic_cast<Label*>(object))
                texts.push_back(box->GetText());
        return texts;
    }
    /// What a document opened fresh from `bytes` writes.
    std::string FreshSave(const std::string& bytes) const
    {
        Document read;
        DocumentReader reader(factory);
        TagReader in(bytes);
        EXPECT_TRUE(reader.Read(in, read)) << reader.GetError();
        TagWriter out;
        EXPECT_TRUE(read.WriteTo(out));
        return out.GetBytes();
    }
    /// Whether the open file `fd` reads as a worksheet, as the window judges it.
    KeptCopy::ReadsAsWorksheet Reads() const
    {
        return [this](int fd)
        {
            const std::unique_ptr<TagReader> in = TagReader::OfOpenFile(fd);
            Document read;
            DocumentReader reader(factory);
            return in && reader.Read(*in, read);
        };
    }
    /// The copy the next open offers of the file at `path`.
    std::optional<KeptCopy> Look(const wxString& path) const
    {
        return KeptCopyLook::AtOpen(FilePath::FromText(path), Reads()).offered;
    }

    /// The document saved over the file at `path` in a child process, stopped at its `at`-th
    /// step (from 1; 0 never) as `stop` says.
    StoppedSave SaveStopped(const wxString& path, int at = 0, const StopKind& stop = Stops[0]) const
    {
        const std::string answer = RunInChild(
            [&]
            {
                std::string names;
                int count = 0;
                const DiskSteps steps(
                    [&](DiskStep step)
                    {
                        names += NameOf(step);
                        names += ',';
                        if (++count == at && stop.stop == Stop::Kill)
                            std::raise(SIGKILL);
                        return at > 0 && count >= at ? stop.error : 0;
                    });
                const int before = counter.Writes();
                Document::SaveReport report;
                const FilePath file = FilePath::FromText(path);
                const bool saved =
                    document->Save(file, ExpectedFile(FileStamp::Of(file)), report, {}, steps);
                return names + "|" +
                       (saved ? std::string("saved")
                              : "failed: " + report.why.ToStdString(wxConvUTF8)) +
                       "|" + std::to_string(counter.Writes() - before);
            },
            std::chrono::minutes(1));
        StoppedSave run;
        const size_t bar = answer.find('|');
        if (bar == std::string::npos)
            return run;
        std::istringstream names(answer.substr(0, bar));
        for (std::string name; std::getline(names, name, ',');)
            run.steps.push_back(name);
        const size_t second = answer.find('|', bar + 1);
        run.end = answer.substr(bar + 1, second - bar - 1);
        run.textWrites = std::stoi(answer.substr(second + 1));
        return run;
    }

    /// What the next open finds at `path` after a stopped save of `meant` over `old`: the whole
    /// old or new worksheet, its boxes holding exactly the text of one version; or a whole copy
    /// of the old one offered, which Put Back makes the file again.
    void CheckTheNextOpen(const wxString& path, const std::string& old, const std::string& meant,
                          const std::vector<wxString>& oldTexts,
                          const std::vector<wxString>& meantTexts) const
    {
        const std::string file = FileBytes(path);
        std::optional<KeptCopy> offered = Look(path);
        if (file == old || file == meant)
        {
            EXPECT_FALSE(offered.has_value()) << "the file is whole";
            const std::optional<std::vector<wxString>> texts = TextsIn(file);
            ASSERT_TRUE(texts.has_value()) << "the whole file does not read";
            EXPECT_TRUE(*texts == (file == old ? oldTexts : meantTexts))
                << "the text is not the text of the version the file holds";
            return;
        }
        ASSERT_TRUE(offered.has_value()) << "the file is cut and nothing is offered";
        EXPECT_TRUE(FileBytes(offered->Path()) == old) << "the copy offered is not the old file";
        wxString why;
        EXPECT_TRUE(offered->PutBack(why)) << why;
        EXPECT_TRUE(FileBytes(path) == old) << "put back, but not whole";
        EXPECT_FALSE(Look(path).has_value()) << "offered again";
    }

    /// The worksheet's file in a folder of its own, with a data folder of its own for the
    /// kept copies of the processes started from now on, and with a second name beside it where
    /// `inPlace`, so that a save writes over it behind a kept copy. What an earlier round left
    /// goes.
    wxString PutWorksheet(const std::string& bytes, bool inPlace)
    {
        const wxString place = wxFileName(Sheet()).GetPath();
        wxFileName::Rmdir(place, wxPATH_RMDIR_RECURSIVE);
        EXPECT_TRUE(wxFileName::Mkdir(place + "/data", 0700, wxPATH_MKDIR_FULL));
        ::setenv("XDG_DATA_HOME", (place + "/data").fn_str(), 1);
        const wxString path = Sheet();
        wxFFile(path, "wb").Write(bytes.data(), bytes.size());
        if (inPlace)
        {
            EXPECT_EQ(::link(path.fn_str(), (place + "/second name.puz").fn_str()), 0);
        }
        return path;
    }
    /// Where PutWorksheet puts the worksheet.
    wxString Sheet() const { return folder.Path() + "/round/sheet.puz"; }
    /// A new document in the window, with a text box filled by `fill` and recorded.
    Label& NewDocumentWith(const std::function<void(Label&)>& fill)
    {
        view->SetDocument(nullptr);
        document = std::make_unique<Document>("test", 1);
        frame->document = document.get();
        document->SetLayout();
        view->SetDocument(document.get());
        Label& box = *AddBox(60, 70, wxSize(400, 300));
        fill(box);
        frame->UpdateViewAndCreateBackup();
        return box;
    }

    TempDir folder;
    std::string oldData;
    QuestionFactory factory;
    XmlCounter counter;
};

/// One long paragraph, over what a rewritten paragraph's bytes become the snapshot at.
void OneLongParagraph(Label& box)
{
    box.SetText(LongParagraph(560 * 1024));
}

/// Paragraphs of several formats and two long ones: a change in one rewrites less than half of
/// the box, whose snapshot is then put together anew.
void WithFormats(Label& box)
{
    box.Append("A bold heading", true, false, false);
    box.Append("\nAn italic line, ", false, true, false);
    box.Append("underlined words", false, false, true);
    box.Append("\n" + LongParagraph(280 * 1024), false, false, false);
    box.Append(" and its bold end", true, false, false);
    box.Append("\n" + LongParagraph(280 * 1024), false, true, false);
}

} // namespace

// The bytes of the undo history's snapshot became the file's, a long paragraph's rewritten
// bytes that snapshot itself, with no step-by-step stop of such a save checked. Stopped at each
// step, killed, or with the disk full or read-only from there on, the file is whole, old or new,
// its text that of one version, or a whole copy of the old one is offered; the disk's fault is
// named.
TEST_F(SnapshotSaveTest, AStopAtEveryStepLeavesOneWholeVersionOrOffersItsWholeCopy)
{
    const struct
    {
        const char* what;
        std::function<void(Label&)> fill;
        bool inPlace; // else a save by rename
    } cases[] = {
        {"one long paragraph, saved by rename", OneLongParagraph, false},
        {"one long paragraph, saved in place", OneLongParagraph, true},
        {"a box with formats, saved in place", WithFormats, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Label& box = NewDocumentWith(c.fill);
        const std::string old = Written();
        const std::vector<wxString> oldTexts = Texts();
        TypeAt(box, 100000, "x");
        Checkpoint();
        const std::string meant = Written();
        const std::vector<wxString> meantTexts = Texts();
        ASSERT_NE(oldTexts, meantTexts);

        // A run to the end tells the steps there are, and that the box wrote no text for it.
        const wxString path = PutWorksheet(old, c.inPlace);
        const StoppedSave whole = SaveStopped(path);
        ASSERT_EQ(whole.end, "saved");
        EXPECT_EQ(whole.textWrites, 0) << "the save did not take the snapshot's bytes";
        ASSERT_TRUE(FileBytes(path) == meant);
        EXPECT_TRUE(FreshSave(meant) == meant) << "not what a fresh save writes";
        ASSERT_GT(whole.steps.size(), 5u);

        for (int at = 1; at <= static_cast<int>(whole.steps.size()); ++at)
            for (const StopKind& stop : Stops)
            {
                SCOPED_TRACE(std::string(stop.what) + " at step " + std::to_string(at) + ", " +
                             whole.steps[static_cast<size_t>(at - 1)]);
                PutWorksheet(old, c.inPlace);
                const StoppedSave run = SaveStopped(path, at, stop);
                if (run.end == "saved")
                {
                    EXPECT_TRUE(FileBytes(path) == meant) << "saved, but not what was meant";
                }
                else if (stop.stop != Stop::Kill)
                {
                    EXPECT_TRUE(Says(run.end, stop.told)) << run.end;
                }
                CheckTheNextOpen(path, old, meant, oldTexts, meantTexts);
                if (HasFailure())
                    return;
            }
    }
}

// A save takes the snapshot's bytes where the box still holds what it was taken of and they are
// the writer's own: after a save, an edit, a move, an Undo or a Redo, and in a box opened from
// the file, the file holds what a fresh save of the document writes, and opened again its text is
// the document's.
TEST_F(SnapshotSaveTest, EverySaveWritesWhatAFreshSaveOfTheDocumentWrites)
{
    const auto typed = [](Label& box) { TypeAt(box, 1000, "y"); };
    const auto moved = [this](Label& box)
    {
        box.SetX(box.GetX() + 2);
        frame->UpdateViewAndCreateBackup();
    };
    const auto undone = [this](Label& box)
    {
        TypeAt(box, 2000, "z");
        Undo();
    };
    const auto redone = [this](Label& box)
    {
        TypeAt(box, 2000, "z");
        Undo();
        Redo();
    };
    // The window asks whether the text changed after a Ctrl+Z in the box, and the box compares
    // the paragraph it changed with the snapshot: the next letter there is a change of its own.
    const auto undoneInTheBox = [this](Label& box)
    {
        TypeAt(box, 2000, "z");
        box.UndoLastText();
        EXPECT_FALSE(document->HasUnrecordedText());
        TypeAt(box, 2000, "w");
        EXPECT_TRUE(document->HasUnrecordedText());
        TypeAt(box, 2001, "v");
    };
    // A save the disk refused, the text unchanged since: the next save writes the same bytes.
    const auto refused = [this](Label& box)
    {
        TypeAt(box, 2000, "z");
        Checkpoint();
        const std::string before = FileBytes(Sheet());
        const FilePath file = FilePath::FromText(Sheet());
        Document::SaveReport report;
        const DiskSteps full([](DiskStep) { return ENOSPC; });
        EXPECT_FALSE(document->Save(file, ExpectedFile(FileStamp::Of(file)), report, {}, full));
        EXPECT_EQ(report.why, "the disk is full");
        EXPECT_TRUE(FileBytes(Sheet()) == before);
    };
    const auto undoneTwice = [this](Label& box)
    {
        TypeAt(box, 2000, "z");
        Checkpoint();
        TypeAt(box, 3000, "w");
        Undo();
        Undo();
    };
    const struct
    {
        const char* what;
        std::function<void(Label&)> fill;
        bool reopened; // the first save opened again before the edit
        std::function<void(Label& box)> after;
        bool backToTheSave; // the text is again what the first save holds
    } cases[] = {
        {"typed, saved, typed again", OneLongParagraph, false, typed, false},
        {"typed, saved, the box moved", OneLongParagraph, false, moved, true},
        {"typed, saved, typed, undone", OneLongParagraph, false, undone, true},
        {"typed, saved, typed, undone, redone", OneLongParagraph, false, redone, false},
        {"typed, saved, typed, undone in the box, typed twice", OneLongParagraph, false,
         undoneInTheBox, false},
        {"typed, saved, typed, a save refused by a full disk", OneLongParagraph, false, refused,
         false},
        {"with formats: typed, saved, typed twice, undone twice", WithFormats, false, undoneTwice,
         true},
        {"with formats: typed, saved, typed again", WithFormats, false, typed, false},
        {"opened from the file, typed", OneLongParagraph, true, typed, false},
        {"with formats, opened from the file, typed", WithFormats, true, typed, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Label* box = &NewDocumentWith(c.fill);
        const wxString path = PutWorksheet(Written(), false);
        TypeAt(*box, 500, "x");
        Checkpoint();
        ASSERT_TRUE(document->Save(FilePath::FromText(path)));
        const std::vector<wxString> saved = Texts();
        if (c.reopened)
        {
            view->SetDocument(nullptr);
            document = std::make_unique<Document>();
            DocumentReader reader(factory);
            ASSERT_TRUE(reader.Read(FilePath::FromText(path), *document)) << reader.GetError();
            frame->document = document.get();
            document->SetLayout();
            view->SetDocument(document.get());
            frame->UpdateViewAndCreateBackup();
            box = dynamic_cast<Label*>(document->GetQuestions().front());
            ASSERT_NE(box, nullptr);
        }
        c.after(*box);
        EXPECT_EQ(Texts() == saved, c.backToTheSave);

        Checkpoint();
        ASSERT_TRUE(document->Save(FilePath::FromText(path)));
        const std::string file = FileBytes(path);
        EXPECT_TRUE(file == FreshSave(file)) << "not what a fresh save writes";
        const std::optional<std::vector<wxString>> texts = TextsIn(file);
        ASSERT_TRUE(texts.has_value());
        EXPECT_TRUE(*texts == Texts()) << "opened again, the text is not the document's";
    }
}
