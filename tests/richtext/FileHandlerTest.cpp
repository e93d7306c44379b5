// The shared file handlers: look-ups, the plain-text format, and loading and saving by name.
#include "RichTextTestSupport.h"

#include "richtext/RichTextBasicStyle.h"
#include "richtext/wxRichTextFileHandler.h"
#include "richtext/wxRichTextPlainTextHandler.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// A handler whose saving fails half-way, to show that the old file survives.
class FailingHandler : public wxRichTextFileHandler
{
public:
    // Extension "bad" and type 7 differ from those of the standard handlers, so a look-up by
    // either can only mean this one.
    FailingHandler() : wxRichTextFileHandler("Failing", "bad", 7) {}
    bool DoLoadFile(wxRichTextBuffer*, wxInputStream&) override { return false; }
    // Bytes go out before the failure is reported, so a save that wrote straight into the target
    // would already have destroyed the old contents.
    bool DoSaveFile(const wxRichTextBuffer*, wxOutputStream& stream) override
    {
        stream.Write("partial", 7);
        return false;
    }
};

class FileHandlerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // CreateTempFileName reserves its unique name by creating a file, which has to go before a
        // folder can take the same name.
        m_dir = wxFileName::CreateTempFileName("rtfiles");
        wxRemoveFile(m_dir);
        wxFileName::Mkdir(m_dir);
    }
    void TearDown() override
    {
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
        // The list is shared by the whole program: put back what start-up installs.
        wxRichTextBuffer::CleanUpHandlers();
        // Needs the emptied list, because a name already present is not added again. The fresh
        // handlers also undo what a test changed on the old ones, such as SetVisible(false).
        wxRichTextBuffer::InitStandardHandlers();
    }

    wxString Path(const wxString& name) const { return m_dir + "/" + name; }

    void WriteBytes(const wxString& name, const std::string& bytes) const
    {
        // Binary mode keeps CR and LF exactly as the test spells them; text mode would translate
        // line ends on some platforms.
        std::ofstream out(Path(name).utf8_string(), std::ios::binary);
        out << bytes;
    }

    std::string ReadBytes(const wxString& name) const
    {
        std::ifstream in(Path(name).utf8_string(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // The paragraphs of a buffer, separated by "/".
    static std::string Paragraphs(const wxRichTextBuffer& buffer)
    {
        wxString text = buffer.GetText();
        text.Replace("\n", "/");
        return text.utf8_string();
    }

    // Folder made anew for each test; it exists from SetUp to TearDown, which deletes it with
    // everything in it.
    wxString m_dir;
};

TEST_F(FileHandlerTest, StartUpInstallsOnePlainTextAndOneXmlHandler)
{
    const wxRichTextFileHandlerList& handlers = wxRichTextBuffer::GetHandlers();
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_EQ(handlers[0]->GetName(), "Text");
    EXPECT_EQ(handlers[0]->GetExtension(), "txt");
    EXPECT_EQ(handlers[0]->GetType(), 1);
    EXPECT_EQ(handlers[1]->GetName(), "XML");
    EXPECT_EQ(handlers[1]->GetType(), 2);

    // A second initialisation adds nothing. The reference taken above shows the live list, so it
    // would reveal a duplicate.
    wxRichTextBuffer::InitStandardHandlers();
    EXPECT_EQ(handlers.size(), 2u);
}

// Every text box used to add another XML handler; one serves all now.
TEST_F(FileHandlerTest, HandlerOfANameAlreadyPresentIsNotAdded)
{
    // Kept to show later that the same object still serves type 2, not a replacement of the same
    // name.
    const wxRichTextFileHandler* first = wxRichTextBuffer::FindHandler(2);
    for (int box = 0; box < 3; ++box)
        EXPECT_FALSE(wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler));
    EXPECT_EQ(wxRichTextBuffer::GetHandlers().size(), 2u);
    EXPECT_EQ(wxRichTextBuffer::FindHandler(2), first);

    // InsertHandler puts the handler at the front of the list. Removal then finds "Failing" under
    // "failing", and a second removal reports that nothing was left to remove.
    EXPECT_TRUE(wxRichTextBuffer::InsertHandler(new FailingHandler));
    EXPECT_EQ(wxRichTextBuffer::GetHandlers().front()->GetName(), "Failing");
    EXPECT_TRUE(wxRichTextBuffer::RemoveHandler("failing"));
    EXPECT_FALSE(wxRichTextBuffer::RemoveHandler("failing"));
    EXPECT_EQ(wxRichTextBuffer::GetHandlers().size(), 2u);
}

TEST_F(FileHandlerTest, LookUpsIgnoreCase)
{
    const wxRichTextFileHandler* text = wxRichTextBuffer::FindHandler(1);
    ASSERT_NE(text, nullptr);
    // Type 0 leaves the type out of the match; any other type must agree as well as the extension,
    // so "txt" with type 2 finds nothing.
    EXPECT_EQ(wxRichTextBuffer::FindHandler("TXT", 0), text);
    EXPECT_EQ(wxRichTextBuffer::FindHandler("txt", 1), text);
    EXPECT_EQ(wxRichTextBuffer::FindHandler("txt", 2), nullptr);
    // This look-up goes by the handler's name, "Text", not by its extension, "txt".
    EXPECT_EQ(wxRichTextBuffer::FindHandler(wxString("text")), text);
    EXPECT_EQ(wxRichTextBuffer::FindHandler(3), nullptr);
    EXPECT_EQ(wxRichTextBuffer::FindHandlerFilenameOrType("notes.TXT", 0), text);
    EXPECT_EQ(wxRichTextBuffer::FindHandlerFilenameOrType("", 0), nullptr);
    // A type other than 0 decides alone and the file name is ignored; with 0 the extension
    // decides, and an empty name matches nothing.
    EXPECT_EQ(wxRichTextBuffer::FindHandlerFilenameOrType("notes.xml", 1), text);
    EXPECT_EQ(wxRichTextBuffer::FindHandlerFilenameOrType("notes.xml", 0),
              wxRichTextBuffer::FindHandler(2));
}

TEST_F(FileHandlerTest, CanHandleComparesTheLowerCaseExtension)
{
    wxRichTextPlainTextHandler handler;
    EXPECT_TRUE(handler.CanHandle("a/b.TXT"));
    EXPECT_TRUE(handler.CanHandle("b.txt"));
    EXPECT_FALSE(handler.CanHandle("b.text"));
    EXPECT_FALSE(handler.CanHandle("b"));
    // Only the file's extension is lowered: "b.TXT" is compared as "txt", which never equals a
    // handler extension stored as "TXT".
    wxRichTextPlainTextHandler capitals("Text", "TXT", 1);
    EXPECT_FALSE(capitals.CanHandle("b.TXT"));
}

TEST_F(FileHandlerTest, WildcardListsVisibleHandlersInListOrder)
{
    wxArrayInt types;
    // The types array runs parallel to the filters, so the index of a filter gives the type of its
    // handler.
    EXPECT_EQ(wxRichTextBuffer::GetExtWildcard(false, false, &types),
              "Text files (*.txt)|*.txt|XML files (*.xml)|*.xml");
    ASSERT_EQ(types.GetCount(), 2u);
    EXPECT_EQ(types[0], 1);
    EXPECT_EQ(types[1], 2);
    EXPECT_EQ(wxRichTextBuffer::GetExtWildcard(true, true), "(*.txt;*.xml)|*.txt;*.xml");

    for (const auto& handler : wxRichTextBuffer::GetHandlers())
        handler->SetVisible(false);
    // The array still holds two types from the first call; the count of 0 shows that it is
    // cleared, not appended to.
    EXPECT_EQ(wxRichTextBuffer::GetExtWildcard(false, false, &types), "");
    EXPECT_EQ(types.GetCount(), 0u);
    // The combined form keeps its frame even when no handler is visible.
    EXPECT_EQ(wxRichTextBuffer::GetExtWildcard(true, false), "()|");
}

TEST_F(FileHandlerTest, PlainTextIsReadIntoParagraphs)
{
    const struct
    {
        // A std::string because one case contains a NUL, which would end a plain C string early.
        std::string bytes;
        const char* paragraphs;
    } cases[] = {
        {"a\r\nb\n\nc", "a/b//c"},
        {"a\r\n", "a"},
        {"", ""},
        {"x\ry", "x/y"},
        {"x\n\ry", "x//y"}, // LF CR counts as two breaks
        {std::string("n\0ul", 4), "nul"},
        // Bytes at and above 0x80 are kept: UTF-8, or Windows-1252 when not valid UTF-8.
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    // CR LF is a single break, and a break at the very end opens no further paragraph: "a\r\n"
    // gives just "a".
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.paragraphs);
        WriteBytes("in.txt", c.bytes);
        wxRichTextBuffer buffer;
        // Gives the buffer both old text and an undoable command, so the checks below show that
        // loading replaces the one and discards the other.
        buffer.InsertTextWithUndo(0, "old", nullptr);
        ASSERT_TRUE(buffer.LoadFile(Path("in.txt")));
        EXPECT_EQ(Paragraphs(buffer), c.paragraphs);
        // One paragraph more than there are separators: "a/b//c" has three, so four paragraphs,
        // and an empty file still gives one.
        EXPECT_EQ(buffer.GetChildCount(),
                  std::count(c.paragraphs, c.paragraphs + std::strlen(c.paragraphs), '/') + 1u);
        EXPECT_FALSE(buffer.GetCommandProcessor()->CanUndo());
    }
}

TEST_F(FileHandlerTest, PlainTextIsWrittenWithForcedBreaksAsLineFeeds)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"", ""});
    static_cast<wxRichTextPlainText*>(RunAt(buffer, 0, 0))
        ->SetText(wxString("x") + wxUniChar(wxRichTextLineBreakChar) + "y");
    static_cast<wxRichTextPlainText*>(RunAt(buffer, 1, 0))
        ->SetText(wxString::FromUTF8("z\xC3\xA9"));
    // SetText changed the runs directly, so the ranges have to be brought up to date with their
    // new lengths before saving.
    buffer.UpdateRanges();
    ASSERT_TRUE(buffer.SaveFile(Path("out.txt")));
    // The forced break and the paragraph break both come out as one LF, and nothing follows the
    // last paragraph.
    EXPECT_EQ(ReadBytes("out.txt"), "x\ny\nz\xC3\xA9");

    // Read back, every forced break has become a paragraph break.
    wxRichTextBuffer read;
    ASSERT_TRUE(read.LoadFile(Path("out.txt"), 1));
    EXPECT_EQ(Paragraphs(read), "x/y/z\xC3\xA9");
}

TEST_F(FileHandlerTest, TypeChoosesTheHandlerOverTheExtension)
{
    WriteBytes("doc.xml", "<richtext><paragraphlayout><paragraph><text>rich</text></paragraph>"
                          "</paragraphlayout></richtext>");
    wxRichTextBuffer buffer;
    ASSERT_TRUE(buffer.LoadFile(Path("doc.xml"), 0));
    EXPECT_EQ(buffer.GetText(), "rich");
    // The same file with type 1 is read as plain text, so its markup becomes the content.
    ASSERT_TRUE(buffer.LoadFile(Path("doc.xml"), 1));
    EXPECT_EQ(buffer.GetText(), "<richtext><paragraphlayout><paragraph><text>rich</text>"
                                "</paragraph></paragraphlayout></richtext>");

    buffer.SetBasicStyle(RichTextControlBasicStyle());
    // The buffer now holds markup as ordinary text, so the XML written must escape it; otherwise
    // reading the copy would give "rich" instead of the same characters.
    ASSERT_TRUE(buffer.SaveFile(Path("copy.xml")));
    wxRichTextBuffer read;
    ASSERT_TRUE(read.LoadFile(Path("copy.xml")));
    EXPECT_EQ(read.GetText(), buffer.GetText());
}

TEST_F(FileHandlerTest, MissingHandlerOrFileChangesNothing)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"kept"});
    wxTextAttrEx typing = Weight(RichTextFont::BoldCode);
    buffer.SetDefaultStyle(typing);

    EXPECT_FALSE(buffer.LoadFile(Path("a.unknown")));
    EXPECT_FALSE(buffer.LoadFile(Path("a.txt"), 9));
    EXPECT_EQ(buffer.GetDefaultStyle(), typing); // no handler: the default style stays
    // Here a handler is found by extension and the failure comes from the file itself; the old
    // text must still survive.
    EXPECT_FALSE(buffer.LoadFile(Path("missing.txt")));
    EXPECT_EQ(buffer.GetText(), "kept");
    EXPECT_FALSE(buffer.SaveFile(Path("a.unknown")));
    // A save without a handler must not leave even an empty file behind.
    EXPECT_FALSE(wxFileExists(Path("a.unknown")));
    EXPECT_FALSE(buffer.SaveFile(Path("no-such-folder/a.txt")));

    // A stream has no name to fall back on, so an unregistered type leaves nothing to choose a
    // handler by.
    wxMemoryInputStream in("x", 1);
    EXPECT_FALSE(buffer.LoadFile(in, 5));
    wxMemoryOutputStream out;
    EXPECT_FALSE(buffer.SaveFile(out, 5));
}

// Saving by name goes through a temporary file: a failed save leaves the old file whole.
TEST_F(FileHandlerTest, FailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    WriteBytes("keep.bad", "old contents");
    ASSERT_TRUE(wxRichTextBuffer::AddHandler(new FailingHandler));
    wxRichTextBuffer buffer;
    Fill(buffer, {"new"});
    EXPECT_FALSE(buffer.SaveFile(Path("keep.bad")));
    EXPECT_EQ(ReadBytes("keep.bad"), "old contents");

    // The handler's own save by name must give the same protection when called directly, without
    // the buffer's look-up.
    FailingHandler handler;
    EXPECT_FALSE(handler.SaveFile(&buffer, Path("keep.bad")));
    EXPECT_EQ(ReadBytes("keep.bad"), "old contents");

    wxArrayString files;
    wxDir::GetAllFiles(m_dir, &files);
    // Only keep.bad itself may remain, so this one count covers the temporary files of both failed
    // saves.
    EXPECT_EQ(files.GetCount(), 1u);

    // A save that succeeds replaces the file.
    ASSERT_TRUE(buffer.SaveFile(Path("keep.bad"), 1));
    // Type 1 overrides the "bad" extension, so the plain-text handler did the writing.
    EXPECT_EQ(ReadBytes("keep.bad"), "new");
}

TEST_F(FileHandlerTest, PlainTextHandlerRefusesUnusableStreams)
{
    wxRichTextPlainTextHandler handler;
    wxRichTextBuffer buffer;
    Fill(buffer, {"kept"});
    // Silences the error wxWidgets logs when the stream cannot open its file, until the end of the
    // test.
    wxLogNull quiet;
    wxFileInputStream missing(Path("missing.txt"));
    // Calling DoLoadFile directly skips the checks made when loading by name, so the handler
    // itself has to reject the stream before it touches the buffer.
    EXPECT_FALSE(handler.DoLoadFile(&buffer, missing));
    EXPECT_EQ(buffer.GetText(), "kept");
}

} // namespace
