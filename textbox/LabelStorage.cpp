// A text box in the document file and in undo snapshots: the common tags and the contents as
// rich-text XML.
#include "textbox/Label.h"

#include "document/Utility.h"
#include "richtext/RichTextCost.h"

#include <algorithm>
#include <limits>

namespace vellomy
{

namespace
{

static_assert(RichTextCost::DefaultAllowance == PixelBudget::DocumentPixels,
              "a box without a ledger may hold a whole document's budget");
static_assert(RichTextCost::Characters(1) == PixelBudget::HeldByByte,
              "a byte of a file holds what a character of its text holds");

// The byte that ends a box's XML in the document file.
constexpr int EndOfXml = 0x1E;

// Takes the white space at either end off the bytes: the XML reader gets the document alone, but
// for the line break the writer ends it with, so that the bytes of a box this program wrote stay
// as its writer writes them. Done in place: the bytes may be hundreds of megabytes.
void TrimXml(std::string& bytes)
{
    const char* blanks = " \t\r\n\v\f";
    const size_t last = bytes.find_last_not_of(blanks);
    if (last == std::string::npos)
    {
        bytes.clear();
        return;
    }
    const bool lineBreak = last + 1 < bytes.size() && bytes[last + 1] == '\n';
    bytes.resize(last + (lineBreak ? 2 : 1));
    bytes.erase(0, bytes.find_first_not_of(blanks));
}

// Collects the box's XML up to the byte that ends it; false when the input ends first. The XML
// is as long as the file holds it: what it makes, its reader charges against the allowance.
bool ReadXml(TagReader& in, std::string& bytes)
{
    return in.ReadUntil(EndOfXml, bytes, std::numeric_limits<size_t>::max());
}

// A box's height follows its text, which may stand taller than a file holds: earlier versions
// wrote such heights, later ones the tallest a file holds, which such a box is read as.
bool ReadHeight(TagReader& in, int& height)
{
    int stored = 0;
    if (!Utility::GetTagInt(in, stored, 0, std::numeric_limits<int>::max()))
        return false;
    height = std::min(stored, Question::MaxCoordinate);
    return true;
}

} // namespace

long long Label::GetPixelCost() const
{
    const CustomRichTextCtrl* control = Control();
    return control ? control->GetBuffer().GetCost() : 0;
}

bool Label::Save(TagWriter& out)
{
    SaveBase(out);
    out.Write("<buffer>");
    // The snapshot just taken for the undo history holds the same bytes: a long text is not
    // written a second time.
    if (const std::shared_ptr<const std::string> written = WrittenAlready())
        out.Write(*written);
    else if (CustomRichTextCtrl* control = Control())
    {
        std::string xml;
        // Contents that cannot be written make the whole save fail rather than lose the text.
        if (!control->SaveXml(xml))
            out.Fail();
        out.Write(xml);
    }
    out.Write("\x1E</buffer>\n");
    return out.IsOk();
}

bool Label::Read(TagReader& in)
{
    std::string tag;
    while (Utility::NextTag(in, tag))
    {
        if (tag == "/q")
        {
            CustomRichTextCtrl* control = Control();
            if (!control)
                return true;
            SizeControl();
            SetNewTextStyle();
            // Laid out when first drawn, as far as it shows: a long text opens at once.
            control->LayOutWhenNeeded(m_rotationAngle);
            SetDirty(false); // read, not typed
            return true;
        }
        if (tag == "ch")
        {
            if (!ReadHeight(in, m_height))
                return false;
            continue;
        }
        if (!ReadBase(in, tag))
            return false;
        if (tag != "buffer")
            continue;
        std::string bytes;
        if (!ReadXml(in, bytes))
            return false;
        CustomRichTextCtrl* control = Control();
        if (!control)
            continue;
        // The contents may hold what the document has left (the buffer asks the ledger).
        TrimXml(bytes);
        if (!control->LoadXml(bytes))
            return false;
        m_recordedWithText = control->HasText();
        // The bytes hold the contents as well as a new copy would: until the text changes,
        // snapshots keep them instead of writing the contents again (without the room that
        // reading them left). Not so bytes much longer than their contents' stored form, whose
        // length the budget counts. Bytes of another writer's form are written anew at the
        // first change; from then on what an edit changes is compared and written alone.
        if (bytes.size() > static_cast<size_t>(4 * GetPixelCost()))
        {
            Shows(RichTextStoredCopy());
            continue;
        }
        if (bytes.capacity() > 2 * bytes.size() + 4096)
            bytes.shrink_to_fit();
        Shows(RichTextStoredCopy(std::make_shared<const std::string>(std::move(bytes))));
    }
    return false; // the input ended before </q>
}

bool Label::Skip(TagReader& in)
{
    // The XML holds tags of its own up to the byte that ends it.
    return SkipTags(in, [&in](const std::string& tag)
                    { return tag != "buffer" || in.SkipUntil(EndOfXml); });
}

void Label::Log()
{
    const RichTextStoredCopy recorded = RecordContents();
    TextState snapshot{MakeState(), recorded.Xml(), recorded.IsWritersForm()};
    if (m_historyIndex + 1 < static_cast<int>(m_textHistory.size()))
        m_textHistory.resize(m_historyIndex + 1);
    m_textHistory.push_back(std::move(snapshot));
    m_historyIndex = static_cast<int>(m_textHistory.size()) - 1;
}

void Label::Restore(int index)
{
    if (index < 0 || index >= static_cast<int>(m_textHistory.size()))
        return;
    m_historyIndex = index;
    const TextState& snapshot = m_textHistory[index];
    const QuestionState before = MakeState();
    ApplyState(snapshot.state);
    ShowContents(snapshot.xml, snapshot.writersForm);
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    // The control's own key history took its steps on the text before the restore.
    control->GetCommandProcessor()->ClearCommands();
    // Text that was kept, not loaded, is still laid out for the size and angle it had.
    if (before.width != m_width || before.height != m_height ||
        before.rotationAngle != m_rotationAngle)
    {
        control->SetTextRotation(m_rotationAngle);
        FitText();
    }
}

bool Label::ShowsContents(const std::shared_ptr<const std::string>& xml) const
{
    const CustomRichTextCtrl* control = Control();
    return control && m_shown.Xml() && xml == m_shown.Xml() &&
           control->GetBuffer().GetRevision() == m_shownRevision;
}

void Label::Shows(const RichTextStoredCopy& contents)
{
    m_shown = contents;
    if (const CustomRichTextCtrl* control = Control())
    {
        m_shownRevision = control->GetBuffer().GetRevision();
        // What changes from here on is what sets the text apart from these contents.
        control->GetBuffer().MarkUnchanged();
    }
}

RichTextStoredCopy Label::RecordContents()
{
    // Text unchanged since the box last took or showed a snapshot: the bytes are the same.
    if (ShowsContents(m_shown.Xml()))
        return m_shown;
    CustomRichTextCtrl* control = Control();
    if (!control)
    {
        m_recordedWithText = false;
        return RichTextStoredCopy(std::make_shared<std::string>());
    }
    const std::optional<RichTextStoredCopy> written = WrittenContents();
    m_written.reset();
    Shows(written ? *written : RichTextStoredCopy());
    m_recordedWithText = control->HasText();
    if (written)
        return *written;
    // Contents that could not be written are no copy of the text: the next checkpoint tries again.
    auto partial = std::make_shared<std::string>();
    control->SaveXml(*partial);
    return RichTextStoredCopy(std::move(partial));
}

std::optional<RichTextStoredCopy> Label::WrittenContents()
{
    CustomRichTextCtrl* control = Control();
    const unsigned long long revision = control->GetBuffer().GetRevision();
    if (m_written && m_writtenRevision == revision)
        return m_written;
    // The snapshot shown, with the paragraphs changed since written anew; all of it otherwise.
    std::optional<RichTextStoredCopy> written = m_shown.Rewritten(control->GetBuffer());
    if (!written)
    {
        auto xml = std::make_shared<std::string>();
        if (!control->SaveXml(*xml))
            return std::nullopt;
        written = RichTextStoredCopy::AsWritten(std::move(xml));
    }
    m_written = written;
    m_writtenRevision = revision;
    return written;
}

std::shared_ptr<const std::string> Label::WrittenAlready() const
{
    const CustomRichTextCtrl* control = Control();
    if (!control)
        return nullptr;
    if (ShowsContents(m_shown.Xml()) && m_shown.IsWritersForm())
        return m_shown.Xml();
    if (m_written && m_writtenRevision == control->GetBuffer().GetRevision() &&
        m_written->IsWritersForm())
        return m_written->Xml();
    return nullptr;
}

void Label::ShowContents(const std::shared_ptr<const std::string>& xml, bool writersForm)
{
    m_written.reset();
    CustomRichTextCtrl* control = Control();
    if (!control)
    {
        m_recordedWithText = false;
        return;
    }
    // Loading would only give the box what it holds already, and lay it out again.
    if (ShowsContents(xml))
        return;
    const RichTextStoredCopy wanted = KnownCopy(xml, writersForm);
    // Only the paragraphs in which the text differs are read, when the box can tell which.
    const bool loaded = xml && (m_shown.BringTo(*control, wanted) || control->LoadXml(*xml));
    // Contents that could not be read leave the box with text no snapshot holds.
    Shows(loaded ? wanted : RichTextStoredCopy());
    m_recordedWithText = control->HasText();
}

RichTextStoredCopy Label::KnownCopy(const std::shared_ptr<const std::string>& xml, bool writersForm)
{
    // The places of a snapshot's paragraphs are found once: undo and redo come back to the same
    // few snapshots. Contents that only this list still holds (the history let go of them) go.
    m_knownCopies.erase(std::remove_if(m_knownCopies.begin(), m_knownCopies.end(),
                                       [](const RichTextStoredCopy& known)
                                       { return known.Xml().use_count() <= 1; }),
                        m_knownCopies.end());
    for (const RichTextStoredCopy& known : m_knownCopies)
        if (known.Xml() == xml && known.IsWritersForm() == writersForm)
            return known;
    // Bytes the writer wrote stay its form once read back: a save after an undo takes them.
    RichTextStoredCopy copy =
        writersForm ? RichTextStoredCopy::AsWritten(xml) : RichTextStoredCopy(xml);
    m_knownCopies.insert(m_knownCopies.begin(), copy);
    if (m_knownCopies.size() > KnownCopies)
        m_knownCopies.pop_back();
    return copy;
}

int Label::GetHistorySize()
{
    return static_cast<int>(m_textHistory.size());
}

bool Label::IsDirty()
{
    CustomRichTextCtrl* control = Control();
    // Every change of the contents moves the buffer's revision, whatever made it.
    if (!control || ShowsContents(m_shown.Xml()) ||
        control->GetBuffer().GetRevision() == m_cleanRevision)
        return false;
    // An empty box is no change, unless it held text when it was last recorded: emptying it
    // is a change like any other and must be undoable.
    if (!m_recordedWithText && !control->HasText())
        return false;
    // A change undone by hand, or a format given again, leaves the contents as recorded: the
    // paragraphs changed since are compared, or all of the contents when that cannot be told.
    std::optional<bool> same = m_shown.IsHeldBy(control->GetBuffer());
    if (!same)
    {
        const std::optional<RichTextStoredCopy> now = WrittenContents();
        same = now && m_shown.Xml() && *now->Xml() == *m_shown.Xml();
    }
    if (!*same)
        return true;
    m_written.reset();
    Shows(m_shown);
    return false;
}

void Label::SetDirty(bool dirty)
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    if (dirty)
    {
        control->MarkDirty();
        return;
    }
    control->DiscardEdits();
    m_cleanRevision = control->GetBuffer().GetRevision();
}

bool Label::UndoLastText()
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return false;
    control->Undo();
    return control->CanUndo();
}

bool Label::RedoLastText()
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return false;
    control->Redo();
    return control->CanRedo();
}

bool Label::CanUndo()
{
    const CustomRichTextCtrl* control = Control();
    return control && IsUpright(m_rotationAngle) && control->CanUndo();
}

bool Label::CanRedo()
{
    const CustomRichTextCtrl* control = Control();
    return control && IsUpright(m_rotationAngle) && control->CanRedo();
}

} // namespace vellomy
