/*
 * Gives page objects the behaviour they have unless a kind overrides it. Tags carry an object to
 * and from a file: SaveBase writes the common ones in one go, and ReadBase takes them back one at
 * a time by name. Undo works on a list of snapshots with a current index, which Log extends and
 * Restore moves along. The position setters end in the virtual SetRotationAngle, so a kind that
 * works something out from place and angle can do it there.
 */
#include "document/Question.h"

#include "document/Utility.h"

#include <wx/pen.h>

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(Question, wxObject);

Question::Question()
    : m_colour(0, 0, 0),
      m_font(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxString())
{
}

Question::Question(int) : Question() {}

Question::~Question() = default;

void Question::Print(wxDC& dc, int x, int y, const PageUnderlay&)
{
    // Draw is virtual, so a kind that overrides only Draw prints through its own drawing. The zero
    // page offset makes (x, y) the final place, and the underlay is ignored here.
    Draw(dc, 1.0, x, y, 0, 0);
}

void Question::Draw(wxDC& dc, double, int x, int y, int pageX, int pageY)
{
    dc.SetFont(m_font);
    dc.SetPen(wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID));
    dc.DrawText("Your Basic Question here", x + pageX + 5, y + pageY + 5);
}

bool Question::Save(TagWriter& out)
{
    return SaveBase(out);
}

bool Question::Read(TagReader&)
{
    return true;
}

bool Question::Skip(TagReader& in)
{
    return SkipTags(in, [](const std::string&) { return true; });
}

bool Question::SkipTags(TagReader& in, const std::function<bool(const std::string&)>& skipValue)
{
    std::string name;
    while (Utility::NextTag(in, name))
    {
        // The end tag is checked before the callback, so skipValue is never handed "/q". Running
        // out of tags leaves the loop and answers false, as a refused value does.
        if (name == "/q")
            return true;
        if (!skipValue(name))
            return false;
    }
    return false;
}

void Question::SetSize(int width, int height)
{
    // Both halves go through the virtual setters, so a kind's own SetWidth or SetHeight takes
    // part; SetZoomSize instead stores its two fields directly.
    SetWidth(width);
    SetHeight(height);
}

void Question::SetHeight(int height)
{
    m_height = height;
}

void Question::SetWidth(int width)
{
    m_width = width;
}

void Question::SetZoomSize(int zoomWidth, int zoomHeight)
{
    m_zoomWidth = zoomWidth;
    m_zoomHeight = zoomHeight;
}

void Question::SetZoomHeight(int zoomHeight)
{
    m_zoomHeight = zoomHeight;
}

void Question::SetZoomWidth(int zoomWidth)
{
    m_zoomWidth = zoomWidth;
}

void Question::Log()
{
    // Logging after an undo drops the snapshots beyond the current one. With five snapshots and
    // index 2, three are kept, the new one becomes the fourth and the index ends at 3. On an empty
    // list the index is -1 and nothing is cut.
    if (m_historyIndex + 1 < static_cast<int>(m_history.size()))
        m_history.resize(m_historyIndex + 1);
    m_history.push_back(MakeState());
    m_historyIndex = static_cast<int>(m_history.size()) - 1;
}

const QuestionState* Question::SelectSnapshot(int index)
{
    if (index < 0 || index >= static_cast<int>(m_history.size()))
        return nullptr;
    m_historyIndex = index;
    // The pointer leads into the vector, so it must be used before the next Log, which may move
    // the elements.
    return &m_history[index];
}

void Question::Restore(int index)
{
    // Only the index moves; later snapshots stay in the list and can still be restored until the
    // next Log cuts them.
    if (const QuestionState* state = SelectSnapshot(index))
        ApplyState(*state);
}

void Question::Regenerate() {}

int Question::CalculateHeight()
{
    return m_height;
}

void Question::SetFont(const wxFont& font)
{
    m_font = font;
}

void Question::SetIsSelected(bool selected)
{
    m_isSelected = selected;
}

void Question::SetRotationAngle(double degrees)
{
    m_rotationAngle = degrees;
}

bool Question::operator==(const Question&)
{
    return true;
}

bool Question::IsTextObject() const
{
    return false;
}

bool Question::IsPuzzle() const
{
    return false;
}

wxSize Question::GetOverhang() const
{
    return wxSize(0, 0);
}

int Question::GetReach() const
{
    const wxSize overhang = GetOverhang();
    return std::max(overhang.x, overhang.y);
}

void Question::Place(double, int, int, int, int) {}

wxRect Question::GetPrintCover(int, int) const
{
    return wxRect();
}

int Question::Bounded(int coordinate)
{
    // 120000 becomes 100000 and -120000 becomes -100000, the widest positions ReadBase accepts.
    return std::clamp(coordinate, -MaxCoordinate, MaxCoordinate);
}

void Question::SetX(int x)
{
    m_x = Bounded(x);
    SetRotationAngle(m_rotationAngle);
}

void Question::SetY(int y)
{
    m_y = Bounded(y);
    SetRotationAngle(m_rotationAngle);
}

void Question::SetPosition(int x, int y)
{
    // Both coordinates are in place before the single rotation call; SetX followed by SetY would
    // make it twice, the first time with the new x and the old y.
    m_x = Bounded(x);
    m_y = Bounded(y);
    SetRotationAngle(m_rotationAngle);
}

QuestionState Question::MakeState() const
{
    // Colour, font and flags are left out, so restoring a snapshot does not bring them back.
    QuestionState state;
    state.x = m_x;
    state.y = m_y;
    state.width = m_width;
    state.height = m_height;
    state.rotationAngle = m_rotationAngle;
    state.pageOn = m_pageOn;
    state.order = m_order;
    return state;
}

void Question::ApplyState(const QuestionState& state)
{
    // SetX and SetY re-apply the old angle in passing. The snapshot's angle is set after position
    // and size, so the last SetRotationAngle call sees all three restored.
    SetX(state.x);
    SetY(state.y);
    SetWidth(state.width);
    SetHeight(state.height);
    SetRotationAngle(state.rotationAngle);
    m_pageOn = state.pageOn;
    m_order = state.order;
}

bool Question::SaveBase(TagWriter& out)
{
    std::string tags;
    tags.reserve(256);
    TagWriter::AppendTag(tags, "ch", m_height);
    TagWriter::AppendTag(tags, "cw", m_width);
    TagWriter::AppendTag(tags, "isselect", m_isSelectable ? 1 : 0);
    TagWriter::AppendTag(tags, "isregen", m_canRegenerate ? 1 : 0);
    TagWriter::AppendTag(tags, "qcolor", Utility::ColourToString(m_colour));
    TagWriter::AppendTag(tags, "order", m_order);
    TagWriter::AppendTag(tags, "xpos", m_x);
    TagWriter::AppendTag(tags, "ypos", m_y);
    // Whole degrees, cut toward zero.
    TagWriter::AppendTag(tags, "rot", static_cast<int>(m_rotationAngle));
    TagWriter::AppendTag(tags, "cp", m_customPlacement ? 1 : 0);
    // Stored files carry this closing tag split by a line break; readers rely on nothing else.
    tags += "<pageon>" + std::to_string(m_pageOn) + "</pageon\n>";
    out.Write(tags);
    return out.IsOk();
}

bool Question::ReadBase(TagReader& in, const std::string& tagName)
{
    int number = 0;
    // The number is converted before the flag is touched, so a failed read leaves the flag as it
    // was; any value but zero means on.
    auto readFlag = [&](bool& flag)
    {
        if (!Utility::GetTagInt(in, number))
            return false;
        flag = number != 0;
        return true;
    };
    // Sizes, positions and orders from a file are bounded so that page geometry never overflows;
    // a value out of bounds is refused like one that does not convert.
    auto readInt = [&in](int& field, int low, int high)
    { return Utility::GetTagInt(in, field, low, high); };

    if (tagName == "cp")
        return readFlag(m_customPlacement);
    if (tagName == "rot")
    {
        // The value passes through an int because the field is a double. Like the other fields
        // read here, it is stored without the virtual setters.
        if (!Utility::GetTagInt(in, number, -MaxCoordinate, MaxCoordinate))
            return false;
        m_rotationAngle = number;
        return true;
    }
    if (tagName == "pageon")
        return readInt(m_pageOn, -MaxCoordinate, MaxCoordinate);
    if (tagName == "xpos")
        return readInt(m_x, -MaxCoordinate, MaxCoordinate);
    if (tagName == "ypos")
        return readInt(m_y, -MaxCoordinate, MaxCoordinate);
    // An order or a size below zero is refused, while a position may be negative: a new object
    // itself starts at -1000.
    if (tagName == "order")
        return readInt(m_order, 0, MaxCoordinate);
    if (tagName == "ch")
        return readInt(m_height, 0, MaxCoordinate);
    if (tagName == "qcolor")
    {
        // A colour that does not parse keeps the previous colour.
        Utility::ColourFromString(Utility::GetTagBytes(in, Utility::MaxColourBytes), m_colour);
        return true;
    }
    if (tagName == "cw")
        return readInt(m_width, 0, MaxCoordinate);
    if (tagName == "isregen")
        return readFlag(m_canRegenerate);
    if (tagName == "isselect")
        return readFlag(m_isSelectable);
    return true;
}

} // namespace vellomy
