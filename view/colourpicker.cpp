#include "view/colourpicker.h"

#include "view/SharedColourDialog.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/translation.h>

#include <algorithm>

namespace vellomy
{

wxDEFINE_EVENT(wxEVT_COMMAND_COLOUR_CHANGED, wxColourPickerEvent2);

wxColourPickerEvent2::wxColourPickerEvent2(int id, const wxColour& colour)
    : wxCommandEvent(wxEVT_COMMAND_COLOUR_CHANGED, id), m_colour(colour)
{
}

wxEvent* wxColourPickerEvent2::Clone() const
{
    return new wxColourPickerEvent2(*this);
}

namespace
{

// Layout of the pop-up, in client pixels.
constexpr int kSquare = 12;     // a colour square
constexpr int kPitch = 18;      // square to square; also the size of a hit cell and its mark
constexpr int kGridOrigin = 6;  // top-left of the first square
constexpr int kCellOrigin = 3;  // top-left of the first hit cell and mark
constexpr int kMoreTop = 96;    // top of the More Colours area
constexpr int kMoreMargin = 6;  // the area's distance from the left, right and bottom edges
constexpr int kGridWidth = 138; // 8 columns at 18 pixels, less the last gap
constexpr int kGridHeight = 84; // 5 rows at 18 pixels, less the last gap
const wxSize kPanelSize(150, 125);
const wxSize kButtonSize(50, 24);

bool SameRgb(const wxColour& a, unsigned char r, unsigned char g, unsigned char b)
{
    return a.IsOk() && a.Red() == r && a.Green() == g && a.Blue() == b;
}

void PutPixel(wxImage& image, int x, int y, const wxColour& colour)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return; // very small buttons: what falls outside the picture is not drawn
    image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
}

wxColour Tint(const wxColour& menu, const wxColour& highlight)
{
    auto mix = [](int m, int h) { return static_cast<unsigned char>((m * 207 + h * 48) / 256); };
    return wxColour(mix(menu.Red(), highlight.Red()), mix(menu.Green(), highlight.Green()),
                    mix(menu.Blue(), highlight.Blue()));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// wxColourPanel

const wxColourPanel::ColourTable& wxColourPanel::GetColourTable()
{
    // Built on first use, once the translations are in place. Two values are one off their
    // neighbours' steps ("Grey 40%" red 152, "Sand" green 205); stored documents keep them.
    static const ColourTable table = []
    {
        struct Entry
        {
            const char* name;
            unsigned char r, g, b;
        };
        static const Entry entries[kColumns * kRows] = {
            {"Black", 0, 0, 0},
            {"Brown", 153, 51, 0},
            {"Olive drab", 51, 51, 0},
            {"Dark green", 0, 51, 0},
            {"Dark teal", 0, 51, 102},
            {"Dark blue", 0, 0, 128},
            {"Indigo", 51, 51, 153},
            {"Grey 80%", 51, 51, 51},
            {"Dark red", 128, 0, 0},
            {"Orange", 255, 102, 0},
            {"Dark yellow", 128, 128, 0},
            {"Green", 0, 128, 0},
            {"Teal", 0, 128, 128},
            {"Blue", 0, 0, 255},
            {"Blue-gray", 102, 102, 153},
            {"Grey 50%", 128, 128, 128},
            {"Red", 255, 0, 0},
            {"Light orange", 255, 153, 0},
            {"Lime green", 153, 204, 0},
            {"Sea green", 51, 153, 102},
            {"Aqua", 51, 204, 204},
            {"Light blue", 51, 102, 255},
            {"Violet", 128, 0, 128},
            {"Grey 40%", 152, 153, 153},
            {"Magenta", 255, 0, 255},
            {"Gold", 255, 204, 0},
            {"Yellow", 255, 255, 0},
            {"Bright green", 0, 255, 0},
            {"Turquoise", 0, 255, 255},
            {"Sky blue", 0, 204, 255},
            {"Plum", 153, 51, 102},
            {"Grey 25%", 192, 192, 192},
            {"Light pink", 255, 153, 204},
            {"Sand", 255, 205, 153},
            {"Light yellow", 255, 255, 153},
            {"Light green", 204, 255, 204},
            {"Light turquoise", 204, 255, 255},
            {"Powder blue", 153, 204, 255},
            {"Lavender", 204, 153, 255},
            {"White", 255, 255, 255},
        };
        ColourTable built;
        for (size_t i = 0; i < built.size(); ++i)
        {
            built[i].colour = wxColour(entries[i].r, entries[i].g, entries[i].b);
            built[i].name = wxGetTranslation(entries[i].name);
        }
        return built;
    }();
    return table;
}

wxColourPanel::wxColourPanel(wxWindow* parent)
    // Without the system's flat-menu look the pop-up draws its own one-pixel frame.
    : wxPopupTransientWindow(parent, wxBORDER_NONE)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT); // every pixel is painted here, nothing is erased
    SetCanFocus(true);                    // to take the keys while it is open

    wxImage grid(kGridWidth, kGridHeight);
    grid.SetRGB(wxRect(0, 0, kGridWidth, kGridHeight), 255, 255, 255);
    wxImage mask(kGridWidth, kGridHeight, true); // all black: transparent
    const ColourTable& table = GetColourTable();
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            PaintSquare(grid, mask, kPitch * c, kPitch * r, table[r * kColumns + c].colour);
    grid.SetMaskFromImage(mask, 0, 0, 0);
    m_gridBitmap = wxBitmap(grid);
}

void wxColourPanel::PaintSquare(wxImage& grid, wxImage& mask, int x, int y, const wxColour& colour)
{
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    for (int dx = 0; dx < kSquare; ++dx)
        for (int dy = 0; dy < kSquare; ++dy)
        {
            const bool ring = dx == 0 || dy == 0 || dx == kSquare - 1 || dy == kSquare - 1;
            PutPixel(grid, x + dx, y + dy, ring ? shadow : colour);
            PutPixel(mask, x + dx, y + dy, *wxWHITE);
        }
}

void wxColourPanel::HitTest(int x, int y, const wxSize& client, wxColour& colour, bool& more,
                            wxString& name)
{
    colour = wxNullColour;
    more = false;
    name = "";
    const int c = (x - kCellOrigin) / kPitch; // truncates toward zero: x 0 to 2 is column 0
    const int r = (y - kCellOrigin) / kPitch;
    if (y >= 0 && c >= 0 && c < kColumns && r <= kRows - 1)
    {
        const NamedColour& entry = GetColourTable()[r * kColumns + c];
        colour = entry.colour;
        name = entry.name;
    }
    else if (x > kMoreMargin - 1 && x < client.x - kMoreMargin && y >= kMoreTop &&
             y < client.y - kMoreMargin)
    {
        more = true;
        name = wxGetTranslation("More colours");
    }
}

void wxColourPanel::GetColourFromPoint(int x, int y, wxColour& colour, bool& more,
                                       wxString& name) const
{
    HitTest(x, y, GetClientSize(), colour, more, name);
}

void wxColourPanel::HitPointer(const wxPoint& point, wxColour& colour, bool& more,
                               wxString& name) const
{
    if (!wxRect(GetClientSize()).Contains(point))
    {
        colour = wxNullColour;
        more = false;
        name = "";
        return;
    }
    GetColourFromPoint(point.x, point.y, colour, more, name);
}

void wxColourPanel::Popup(wxWindow* focus, wxColourPicker* picker)
{
    m_picker = picker;
    // The keys start from the current colour, not from a place marked at an earlier opening.
    m_hoverColour = wxNullColour;
    m_moreHovered = false;
    wxPopupTransientWindow::Popup(focus);
}

int wxColourPanel::CellAfterKey(int cell, int keyCode, int& column)
{
    if (cell == MoreCell)
        return keyCode == WXK_UP || keyCode == WXK_NUMPAD_UP ? (kRows - 1) * kColumns + column
                                                             : MoreCell;
    int row = cell / kColumns;
    int col = cell % kColumns;
    switch (keyCode)
    {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        col = std::max(col - 1, 0);
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        col = std::min(col + 1, kColumns - 1);
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        row = std::max(row - 1, 0);
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        if (row == kRows - 1)
        {
            column = col;
            return MoreCell;
        }
        ++row;
        break;
    default:
        break;
    }
    return row * kColumns + col;
}

namespace
{

// The place of a colour among the squares; -1 for none of them.
int CellOf(const wxColour& colour)
{
    const wxColourPanel::ColourTable& table = wxColourPanel::GetColourTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (colour.IsOk() && table[i].colour == colour)
            return static_cast<int>(i);
    return -1;
}

// The colour of a square's place; no colour for any other place.
wxColour ColourOf(int cell)
{
    return cell >= 0 && cell < wxColourPanel::MoreCell
               ? wxColourPanel::GetColourTable()[cell].colour
               : wxNullColour;
}

} // namespace

int wxColourPanel::MarkedCell() const
{
    return m_moreHovered ? MoreCell : CellOf(m_hoverColour);
}

void wxColourPanel::Mark(int cell)
{
    m_moreHovered = cell == MoreCell;
    m_hoverColour = ColourOf(cell);
    Refresh();
}

void wxColourPanel::OnKeyDown(wxKeyEvent& event)
{
    // Every key the pop-up acts on stops here: passed on, an arrow would move the keyboard out
    // of the pop-up, which closes it.
    const int key = event.GetKeyCode();
    switch (key)
    {
    case WXK_ESCAPE:
        Dismiss(); // no colour chosen
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
        Choose(ColourOf(MarkedCell()), MarkedCell() == MoreCell);
        break;
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_RIGHT:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
    {
        int from = MarkedCell();
        if (from < 0) // the keys start from the current colour, which More Colours stands for
            from = CellOf(m_colour) < 0 ? MoreCell : CellOf(m_colour);
        Mark(CellAfterKey(from, key, m_keyColumn));
        break;
    }
    default:
        event.Skip();
    }
}

void wxColourPanel::Dismiss()
{
    SetToolTip(""); // the next opening starts without a stale tip
    wxPopupTransientWindow::Dismiss();
}

void wxColourPanel::OnMouseMotion(wxMouseEvent& event)
{
    const wxColour oldHover = m_hoverColour;
    const bool oldMore = m_moreHovered;
    wxString name;
    HitPointer(event.GetPosition(), m_hoverColour, m_moreHovered, name);
    if (m_hoverColour != oldHover || m_moreHovered != oldMore)
    {
        SetToolTip(name);
        Refresh();
    }
}

void wxColourPanel::OnMouseLeave(wxMouseEvent&)
{
    m_moreHovered = false;
    m_hoverColour = wxNullColour;
    Refresh();
}

void wxColourPanel::OnMouseDown(wxMouseEvent& event)
{
    if (!wxRect(GetClientSize()).Contains(event.GetPosition()))
        return; // released outside the pop-up: not a choice
    wxColour hit;
    bool more = false;
    wxString name;
    GetColourFromPoint(event.GetX(), event.GetY(), hit, more, name);
    Choose(hit, more);
}

void wxColourPanel::Choose(const wxColour& hit, bool more)
{
    Dismiss();
    if (more)
        SharedColourDialog::Choose(m_colour); // not preset; a cancel keeps the colour
    else if (hit.IsOk())
        m_colour = hit;
    // The panel's colour was the picker's when the pop-up opened, so an unchanged choice, a
    // cancelled dialog or a release over nothing sends no event.
    if (m_picker)
        m_picker->SetColour(m_colour, true);
}

void wxColourPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const int w = size.x;
    const int h = size.y;

    const wxColour menu = wxSystemSettings::GetColour(wxSYS_COLOUR_MENU);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(menu, wxBRUSHSTYLE_SOLID));
    dc.SetBackground(wxBrush(menu, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.DrawRectangle(0, 0, w, h);

    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour tint = Tint(menu, highlight);
    const wxPen highlightPen(highlight, 1, wxPENSTYLE_SOLID);

    const ColourTable& table = GetColourTable();
    bool currentFound = false;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
        {
            const wxColour& entry = table[r * kColumns + c].colour;
            const wxRect mark(kCellOrigin + kPitch * c, kCellOrigin + kPitch * r, kPitch, kPitch);
            if (m_colour == entry)
            {
                currentFound = true;
                dc.SetBrush(wxBrush(tint));
                dc.SetPen(highlightPen);
                dc.DrawRectangle(mark);
            }
            if (m_hoverColour.IsOk() && m_hoverColour == entry)
            {
                dc.SetBrush(wxBrush(highlight));
                dc.SetPen(highlightPen);
                dc.DrawRectangle(mark);
            }
        }

    const wxRect moreArea(kMoreMargin, kMoreTop, w - 2 * kMoreMargin, h - kMoreTop - kMoreMargin);
    wxColour textColour = wxSystemSettings::GetColour(wxSYS_COLOUR_MENUTEXT);
    if (m_moreHovered)
    {
        dc.SetBrush(wxBrush(highlight));
        dc.SetPen(highlightPen);
        dc.DrawRectangle(moreArea);
        textColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    }
    else if (!currentFound)
    {
        // A colour that is none of the 40 is marked on the More Colours area.
        dc.SetBrush(wxBrush(tint));
        dc.SetPen(highlightPen);
        dc.DrawRectangle(moreArea);
    }

    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(textColour);
    const wxString text = wxGetTranslation("More Colours...");
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, (w - extent.x) / 2, (h - kMoreTop - extent.y - kMoreMargin) / 2 + kMoreTop);

    dc.DrawBitmap(m_gridBitmap, kGridOrigin, kGridOrigin, true);
}

// ---------------------------------------------------------------------------------------------
// wxColourPicker

wxColourPicker::wxColourPicker(wxWindow* parent, int id, const wxString& tooltip)
{
    Create(parent, id, CreateColourBitmap(m_colour, kButtonSize, true), wxDefaultPosition,
           wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, "button");
    m_frame = GetBestSize() - GetBitmapLabel().GetSize();
    m_created = true;
    m_panel = new wxColourPanel(parent); // the parent's child: destroyed with it
    m_panel->SetClientSize(kPanelSize);
    if (!tooltip.empty())
        SetToolTip(tooltip);
}

wxImage wxColourPicker::CreateColourImage(const wxColour& colour, const wxSize& size, bool enabled)
{
    const int w = size.x;
    const int h = size.y;
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    // Magenta shows the button face, unless the swatch itself is magenta.
    const wxColour maskColour =
        SameRgb(colour, 255, 0, 255) ? wxColour(192, 192, 192) : wxColour(255, 0, 255);

    // At 10 pixels or less the picture would be empty: keep one masked pixel instead.
    wxImage image(std::max(w - 10, 1), std::max(h - 10, 1));
    image.SetRGB(wxRect(image.GetSize()), maskColour.Red(), maskColour.Green(), maskColour.Blue());
    image.SetMaskColour(maskColour.Red(), maskColour.Green(), maskColour.Blue());

    if (enabled && colour.IsOk())
    {
        const int right = w - 23;
        const int bottom = h - 11;
        for (int x = 0; x <= right; ++x)
            for (int y = 0; y <= bottom; ++y)
            {
                const bool frame = x == 0 || x == right || y == 0 || y == bottom;
                PutPixel(image, x, y, frame ? *wxBLACK : colour);
            }
    }
    if (w - 19 >= 0)
    {
        for (int y = 0; y < h - 10; ++y)
        {
            PutPixel(image, w - 19, y, shadow);
            if (enabled)
                PutPixel(image, w - 18, y, highlight);
        }
    }
    if (w - 16 >= 0)
    {
        const wxColour arrow =
            enabled ? *wxBLACK : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
        const int x0 = w - 16;
        const int y0 = (h - 14) / 2;
        for (int i = 0; i < 5; ++i)
            PutPixel(image, x0 + i, y0, arrow);
        for (int i = 1; i < 4; ++i)
            PutPixel(image, x0 + i, y0 + 1, arrow);
        PutPixel(image, x0 + 2, y0 + 2, arrow);
    }
    return image;
}

wxBitmap wxColourPicker::CreateColourBitmap(const wxColour& colour, const wxSize& size,
                                            bool enabled)
{
    return wxBitmap(CreateColourImage(colour, size, enabled)); // the mask comes along
}

void wxColourPicker::SetColour(const wxColour& colour, bool notify)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    SetBitmapLabel(CreateColourBitmap(m_colour, PictureButtonSize(GetSize()), true));
    if (notify)
    {
        wxColourPickerEvent2 event(GetId(), m_colour);
        event.SetEventObject(this);
        GetEventHandler()->ProcessEvent(event);
    }
}

void wxColourPicker::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    wxBitmapButton::DoSetSize(x, y, width, height, sizeFlags);
    if (!m_created)
        return; // sized while being created: the bitmaps follow once the button exists
    const wxSize size = PictureButtonSize(GetSize());
    SetBitmapLabel(CreateColourBitmap(m_colour, size, true));
    SetBitmapDisabled(CreateColourBitmap(m_colour, size, false));
}

wxSize wxColourPicker::PictureButtonSize(const wxSize& window) const
{
    // The picture is 10 pixels smaller than the button it is made for, a 5-pixel frame on each
    // side; this toolkit's button puts a frame of its own size around it instead. A picture made
    // for the whole window would make the button ask for more room at every new colour.
    return window - m_frame + wxSize(10, 10);
}

void wxColourPicker::OnPopup(wxCommandEvent&)
{
    const wxPoint below = GetScreenPosition() + wxPoint(0, GetSize().y);
    m_panel->SetColour(m_colour);
    m_panel->Move(below);
    // The open pop-up holds the window's keys (GTK gives them to it), so it takes them itself and
    // Escape reaches it; the window given them instead would pass them to its first control.
    m_panel->Popup(m_panel, this);
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxColourPanel, wxPopupTransientWindow)
    EVT_PAINT(wxColourPanel::OnPaint)
    EVT_MOTION(wxColourPanel::OnMouseMotion)
    EVT_LEAVE_WINDOW(wxColourPanel::OnMouseLeave)
    EVT_LEFT_UP(wxColourPanel::OnMouseDown)
    EVT_KEY_DOWN(wxColourPanel::OnKeyDown)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxColourPicker, wxBitmapButton)
    EVT_BUTTON(wxID_ANY, wxColourPicker::OnPopup)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
