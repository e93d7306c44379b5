/*
 * Lets the tests drive document code through its virtual calls without real controls or puzzles,
 * and read the outcome from plain public fields. The text box keeps its content in a string and
 * runs checkpoints and restores on the history it inherits, so undo works on real snapshots. The
 * marker goes through the same tag writer and reader as other kinds, adding its tags to the shared
 * base ones.
 */
#pragma once
// Small concrete kinds for the document tests: a puzzle, a text box and a recording object.
#include "document/Puzzle.h"
#include "document/TextObject.h"
#include "document/Utility.h"

#include <memory>
#include <string>
#include <vector>

namespace vellomy::test
{

/// Records every call of the virtual setters, to see which the base operations reach.
class RecordingQuestion : public Question
{
public:
    std::vector<std::string> calls;

    void SetWidth(int width) override
    {
        // The entry is added before the base call, so any setter that the base calls in turn is
        // listed after it.
        calls.push_back("width " + std::to_string(width));
        Question::SetWidth(width);
    }
    void SetHeight(int height) override
    {
        calls.push_back("height " + std::to_string(height));
        Question::SetHeight(height);
    }
    void SetRotationAngle(double degrees) override
    {
        // The entry drops the fraction, so 29.9 is listed as 29, while the base still receives the
        // full value.
        calls.push_back("angle " + std::to_string(static_cast<int>(degrees)));
        Question::SetRotationAngle(degrees);
    }
};

/// A puzzle that remembers how it was rescaled.
class TestPuzzle : public Puzzle
{
public:
    TestPuzzle(int buildWidth, int buildHeight)
    {
        // Build size and current size start equal. Assigning the fields directly keeps the setters
        // out of construction.
        m_buildWidth = buildWidth;
        m_buildHeight = buildHeight;
        m_width = buildWidth;
        m_height = buildHeight;
    }
    void Rescale(double xScale, double yScale) override
    {
        // Only the latest factors are kept, not their product, and the size is left alone; the
        // counter tells how often the call came.
        lastXScale = xScale;
        lastYScale = yScale;
        ++rescales;
    }
    double lastXScale = 0;
    double lastYScale = 0;
    int rescales = 0;
};

/// A text box without a control: every text operation is a no-op that the tests can observe.
class TestTextBox : public TextObject
{
public:
    explicit TestTextBox(QuestionType kind = QuestionType::Label) { m_questionType = kind; }

    void Restore(int index) override
    {
        // An index outside the history changes nothing, so stepping past either end is harmless.
        if (index < 0 || index >= static_cast<int>(m_textHistory.size()))
            return;
        m_historyIndex = index;
        ApplyState(m_textHistory[index].state);
        text = *m_textHistory[index].xml;
    }
    void Log() override
    {
        // A new snapshot after an undo drops the ones that could have been redone. With three
        // snapshots and the index at 0, the list is cut to one and the new snapshot lands at index
        // 1.
        if (m_historyIndex + 1 < static_cast<int>(m_textHistory.size()))
            m_textHistory.resize(m_historyIndex + 1);
        m_textHistory.push_back(TextState{MakeState(), std::make_shared<const std::string>(text)});
        m_historyIndex = static_cast<int>(m_textHistory.size()) - 1;
    }
    void Print(wxDC&, int x, int y, const PageUnderlay&) override
    {
        printedInEditState = m_editState;
        printedAt = wxPoint(x, y);
    }
    void Draw(wxDC&, double, int, int, int, int) override { ++draws; }
    void Place(double, int, int, int, int) override { ++places; }

    void SetEditState(bool on) override { m_editState = on; }
    wxFont GetCurrentFont() override { return m_font; }
    bool CheckSpelling(AspellSpeller*, std::set<wxString>&, std::map<wxString, wxString>&) override
    {
        return true;
    }
    void HideRichTextCtrl(bool hide) override { hidden = hide; }
    void SetFontSize(const wxFont&) override {}
    void SetFontStyle(const wxFont&) override {}
    void FitText() override {}
    void SetColour(const wxColour&) override {}
    void SetSubscriptOn() override {}
    void SetSuperscriptOn() override {}
    void SetBoldOn(bool) override {}
    void SetItalicOn(bool) override {}
    void SetUnderlinedOn(bool) override {}
    void SetAlignLeft() override {}
    void SetAlignCentre() override {}
    void SetAlignRight() override {}
    // Code that asks this box for its control has to cope with null.
    CustomRichTextCtrl* GetRichTextCtrl() override { return nullptr; }
    void Insert(const wxString&, bool, bool, bool) override {}
    void Append(const wxString&, bool, bool, bool) override {}
    void WriteLine(const wxString&, bool, bool) override {}
    void SetRichTextPosition(int, int) override {}
    bool NeedsResizing() override { return false; }
    // These four answer false even when snapshots exist; moving through the history goes through
    // Restore.
    bool UndoLastText() override { return false; }
    bool RedoLastText() override { return false; }
    bool CanRedo() override { return false; }
    bool CanUndo() override { return false; }
    void SetRichTextCtrlBackground(int x, int y) override { background = wxPoint(x, y); }
    int GetHistorySize() override { return static_cast<int>(m_textHistory.size()); }
    bool IsDirty() override { return dirty; }
    // Neither Log nor Restore touches this flag, so a test that imitates typing changes the text
    // and then sets the flag itself.
    void SetDirty(bool on) override { dirty = on; }
    long long GetPixelCost() const override { return cost; }

    std::string text;
    bool dirty = false;
    long long cost = 0;
    bool hidden = false;
    // Starts as true, so a false value proves that Print ran, and with the edit state off.
    bool printedInEditState = true;
    // The negative start tells a Print that never came from one at (0, 0).
    wxPoint printedAt{-1, -1};
    wxPoint background{-1, -1};
    int draws = 0;
    int places = 0;
};

/// A kind with tags of its own (a number and a text), stored under the kind number it is given.
class TestMarker : public Question
{
public:
    explicit TestMarker(QuestionType kind = QuestionType::Shape) { m_questionType = kind; }

    bool Save(TagWriter& out) override
    {
        SaveBase(out);
        out.WriteTag("mark", mark);
        out.WriteTag("note", Utility::EscapeText(note));
        // With failSave set the tags are still written and only the result reports failure, which
        // lets a test play a failed save.
        return out.IsOk() && !failSave;
    }
    bool Read(TagReader& in) override
    {
        std::string tag;
        while (Utility::NextTag(in, tag))
        {
            if (tag == "/q")
                return true;
            // The base sees the marker's own tags too, so it has to return true for tags it does
            // not know; false ends the read.
            if (!ReadBase(in, tag))
                return false;
            if (tag == "mark" && !Utility::GetTagInt(in, mark))
                return false;
            if (tag == "note")
                note = Utility::UnescapeText(Utility::GetTagBytes(in, Utility::MaxLineBytes));
        }
        // The input ran out before the closing /q, so a cut-off object counts as a failed read.
        return false;
    }

    int mark = 0;
    wxString note;
    bool failSave = false;
};

} // namespace vellomy::test
