// The text box's Copy and Paste of plain text through the system clipboard (under Xvfb): the text
// as other programs read it and give it, and a text of millions of characters copied and pasted
// building it once.
#include "TextBoxFixture.h"
#include "support/Clipboard.h"
#include "support/EditableBuffer.h"
#include "support/NoRoomLedger.h"
#include "support/PagesTouched.h"
#include "support/Prose.h"

#include "richtext/RichTextLedger.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"
#include "textbox/TextClipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// Another program on the display, with a connection of its own to it, that talks with the test
// through a socket for its input and output; ended when the object goes, whatever became of it.
class ClipboardPeer
{
public:
    /// Starts it reading the clipboard ("read") or offering the text it is given ("offer").
    explicit ClipboardPeer(const char* mode)
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0)
        {
            ::dup2(ends[1], STDIN_FILENO);
            ::dup2(ends[1], STDOUT_FILENO);
            ::execl(VELLOMY_CLIPBOARD_PEER, VELLOMY_CLIPBOARD_PEER, mode, nullptr);
            ::_exit(127);
        }
        ::close(ends[1]);
        m_socket = ends[0];
    }
    ~ClipboardPeer()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_socket >= 0)
            ::close(m_socket);
    }
    ClipboardPeer(const ClipboardPeer&) = delete;
    ClipboardPeer& operator=(const ClipboardPeer&) = delete;

    bool Started() const { return m_pid > 0 && m_socket >= 0; }

    /// Gives it the whole of its input; false when it would not take it.
    bool Give(const std::string& input)
    {
        for (size_t done = 0; done < input.size();)
        {
            const ssize_t sent =
                ::send(m_socket, input.data() + done, input.size() - done, MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            done += static_cast<size_t>(sent);
        }
        return ::shutdown(m_socket, SHUT_WR) == 0;
    }

    /// What it writes, until `enough` holds of it or it ends; this program's events are handled
    /// meanwhile, as the clipboard this program owns is given from them. "(silent)" is added when
    /// it writes nothing for a minute.
    std::string Await(const std::function<bool(const std::string&)>& enough)
    {
        using Clock = std::chrono::steady_clock;
        std::string written;
        auto heard = Clock::now();
        while (!enough(written))
        {
            wxTheApp->Yield(true);
            pollfd wait{m_socket, POLLIN, 0};
            if (::poll(&wait, 1, 10) == 1)
            {
                char piece[1 << 16];
                const ssize_t got = ::read(m_socket, piece, sizeof piece);
                if (got <= 0)
                    break;
                written.append(piece, static_cast<size_t>(got));
                heard = Clock::now();
            }
            else if (Clock::now() - heard > std::chrono::minutes(1))
                return written + "(silent)";
        }
        return written;
    }

private:
    pid_t m_pid = -1;
    int m_socket = -1;
};

// Handles this program's events until the clipboard no longer holds its own text, as when another
// program took it before the user's next key came.
bool LostOwnText()
{
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::minutes(1);
    while (TextClipboard::HoldsOwnText() && Clock::now() < until)
    {
        wxTheApp->Yield(true);
        ::poll(nullptr, 0, 10);
    }
    return !TextClipboard::HoldsOwnText();
}

class TextClipboardTest : public TextBoxFixture
{
protected:
    void SetUp() override
    {
        TextBoxFixture::SetUp();
        box = NewBox(wxSize(400, 600));
        box->SetEditState(true);
    }
    void TearDown() override
    {
        if (wxTheClipboard->Open())
        {
            wxTheClipboard->Clear();
            wxTheClipboard->Close();
        }
        TextBoxFixture::TearDown();
    }
    CustomRichTextCtrl& Control() { return *box->GetRichTextCtrl(); }

    Label* box = nullptr;
};

// Letters beyond ASCII of every length in UTF-8, a tab, and a line end.
const wxString Mixed = wxString::FromUTF8("caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80\tend\nnext");

TEST_F(TextClipboardTest, TextGoesToOtherProgramsAndComesFromThemAsTheyWriteIt)
{
    CustomRichTextCtrl& control = Control();
    control.WriteText(Mixed);
    control.SelectAll();
    ASSERT_TRUE(Command(control, CustomRichTextCtrl::IdCopy));
    EXPECT_TRUE(TextClipboard::HoldsOwnText());
    // What another program is given, through the selection as it asks for it.
    EXPECT_EQ(ClipboardText(), Mixed);

    const struct
    {
        const char* what;
        wxString offered; // by another program
        wxString pasted;
    } cases[] = {
        {"letters of every length", Mixed,
         wxString::FromUTF8("caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80     end\nnext")},
        {"line ends of another system", "one\r\ntwo\r\n", "one\ntwo\n"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        control.SelectAll();
        control.DeleteSelection();
        OfferToClipboard(new wxTextDataObject(c.offered));
        EXPECT_FALSE(TextClipboard::HoldsOwnText());
        Command(control, CustomRichTextCtrl::IdPaste);
        EXPECT_EQ(control.GetValue(), c.pasted);
    }
}

// Another process reads what the box copied and gives what the box pastes, through the X server;
// a long text goes in pieces there.
TEST_F(TextClipboardTest, TextGoesToAnotherProcessAndComesFromItWhole)
{
    const std::string tab = "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80\tend";
    const std::string lineEnd = "first\nsecond \xF0\x9F\x98\x80";
    const std::string longText = VariedWords(2'000'000) + " \xC3\xA9\xE2\x9C\x93\xF0\x9F\x98\x80";
    const struct
    {
        const char* what;
        std::string text;
        std::string pasted;
    } cases[] = {
        {"letters of every length and a tab", tab,
         "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80     end"},
        {"a line end", lineEnd, lineEnd},
        {"two million characters", longText, longText},
    };
    CustomRichTextCtrl& control = Control();
    control.Freeze();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        control.SelectAll();
        control.DeleteSelection();
        control.WriteText(wxString::FromUTF8(c.text));
        control.SelectAll();
        ASSERT_TRUE(Command(control, CustomRichTextCtrl::IdCopy));
        {
            ClipboardPeer reader("read");
            ASSERT_TRUE(reader.Started());
            const std::string read = reader.Await([](const std::string&) { return false; });
            EXPECT_TRUE(read == "T" + c.text)
                << read.size() << " bytes read: " << read.substr(0, 80);
        }

        ClipboardPeer offerer("offer");
        ASSERT_TRUE(offerer.Started());
        ASSERT_TRUE(offerer.Give(c.text));
        ASSERT_EQ(offerer.Await([](const std::string& told) { return told == "owned\n"; }),
                  "owned\n");
        ASSERT_TRUE(LostOwnText());
        control.SelectAll();
        control.DeleteSelection();
        Command(control, CustomRichTextCtrl::IdPaste);
        EXPECT_TRUE(control.GetValue() == wxString::FromUTF8(c.pasted))
            << control.GetValue().length()
            << " characters pasted: " << control.GetValue().Left(80).utf8_str();
    }
    control.Thaw();
}

// The toolkit's clipboard built the text afresh more than twice to copy it and more than four
// times to paste it (conversions to and from UTF-8, copies of each); a paste then built it a
// character at a time, copied it into the box and once more to count its letters. Each of these
// takes memory afresh at this length, as the system's allocator maps pages for it anew.
TEST_F(TextClipboardTest, CopyAndPasteOfMillionsOfCharactersBuildTheTextOnce)
{
    constexpr size_t Length = 9 << 20;
    // One paragraph, as a text of millions of characters mostly is.
    const wxString text =
        wxString::FromUTF8(VariedWords(Length) + " caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80");
    CustomRichTextCtrl& control = Control();
    control.WriteText("x");
    wxRichTextBuffer& buffer = EditableBuffer(control);
    auto& paragraph = dynamic_cast<wxRichTextParagraph&>(*buffer.GetChild(0));
    dynamic_cast<wxRichTextPlainText&>(*paragraph.GetChild(0)).SetText(text);
    buffer.UpdateRanges();
    buffer.Invalidate(RT_RANGE_ALL);
    // Laid out as it is shown is not what is counted here.
    control.Freeze();
    const long textPages = static_cast<long>(text.length() * sizeof(wchar_t) / 4096);
    const auto pagesOf = [](const std::function<void()>& step)
    {
        const long before = PagesTouched();
        step();
        return PagesTouched() - before;
    };

    control.SelectAll();
    const long copying = pagesOf([&] { Command(control, CustomRichTextCtrl::IdCopy); });
    EXPECT_EQ(ClipboardText(), text);
    control.SelectAll();
    control.DeleteSelection();
    ASSERT_EQ(control.GetValue(), "");
    const long pasting = pagesOf([&] { Command(control, CustomRichTextCtrl::IdPaste); });
    EXPECT_EQ(control.GetValue(), text);
    if (!AddressChecked)
    {
        // Copied as UTF-8, a byte a letter; pasted as the box's text once.
        EXPECT_LT(copying, textPages / 2);
        EXPECT_LT(pasting, textPages * 3 / 2);
    }

    // The pasted text is one step, undone and done again whole.
    control.Undo();
    EXPECT_EQ(control.GetValue(), "");
    control.Redo();
    EXPECT_EQ(control.GetValue(), text);

    // Where the box has no room, the paste is refused and nothing is lost.
    NoRoom noRoom;
    buffer.SetLedger(&noRoom);
    control.SetInsertionPoint(5);
    Command(control, CustomRichTextCtrl::IdPaste);
    buffer.SetLedger(nullptr);
    EXPECT_EQ(noRoom.refusals, 1);
    EXPECT_EQ(control.GetValue(), text);
    EXPECT_TRUE(TextClipboard::HoldsOwnText());
    control.Thaw();
}

} // namespace
