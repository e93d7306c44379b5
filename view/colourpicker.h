#pragma once
// The colour drop-down: a button showing its colour, a pop-up grid of 40 named colours with a
// "More Colours..." area, and the event that announces a new colour.
#include <wx/bmpbuttn.h>
#include <wx/event.h>
#include <wx/image.h>
#include <wx/popupwin.h>

#include <array>

namespace vellomy
{

class wxColourPicker;

/// Announces a colour chosen in a `wxColourPicker`; carries the picker's new colour.
class wxColourPickerEvent2 : public wxCommandEvent
{
public:
    wxColourPickerEvent2(int id, const wxColour& colour);

    wxColour GetColour() const { return m_colour; }
    wxEvent* Clone() const override;

private:
    wxColour m_colour;
};

wxDECLARE_EVENT(wxEVT_COMMAND_COLOUR_CHANGED, wxColourPickerEvent2);

using wxColourPickerEvent2Function = void (wxEvtHandler::*)(wxColourPickerEvent2&);

} // namespace vellomy

#define wxColourPickerEvent2Handler(func)                                                          \
    wxEVENT_HANDLER_CAST(vellomy::wxColourPickerEvent2Function, func)
/// Event table entry for the colour drop-down's change event.
#define EVT_COMMAND_COLOUR_CHANGED(id, func)                                                       \
    wx__DECLARE_EVT1(vellomy::wxEVT_COMMAND_COLOUR_CHANGED, id, wxColourPickerEvent2Handler(func))

namespace vellomy
{

/// The pop-up of the colour drop-down: 40 colour squares in 5 rows of 8 and a "More Colours..."
/// area that opens the shared colour dialog.
class wxColourPanel : public wxPopupTransientWindow
{
public:
    struct NamedColour
    {
        wxColour colour;
        wxString name;
    };
    static constexpr int kColumns = 8;
    static constexpr int kRows = 5;
    using ColourTable = std::array<NamedColour, kColumns * kRows>;

    explicit wxColourPanel(wxWindow* parent);

    /// The 40 colours row by row (index = row * 8 + column), names translated.
    static const ColourTable& GetColourTable();

    /// The place of More Colours among the squares' places (0 to 39, row by row) that the keys
    /// move among.
    static constexpr int MoreCell = kColumns * kRows;

    using wxPopupTransientWindow::Popup;
    /// Opens the pop-up for `picker`, the keyboard given to `focus`; given to the pop-up itself,
    /// the keys reach it while it is open: the arrows move among the colours, Return or Space
    /// chooses, Escape closes it without a choice.
    virtual void Popup(wxWindow* focus, wxColourPicker* picker);
    void Dismiss() override;

    /// Hit test of a client point at the current client size.
    void GetColourFromPoint(int x, int y, wxColour& colour, bool& more, wxString& name) const;
    /// The same hit test for a given client size.
    static void HitTest(int x, int y, const wxSize& client, wxColour& colour, bool& more,
                        wxString& name);

    /// Where an arrow key (`keyCode`) leads from the place `cell`: one square over, none past
    /// the grid's edges, and down from the last row to More Colours, from which up leads back
    /// to the square of `column`, the column left. Other keys lead nowhere else.
    static int CellAfterKey(int cell, int keyCode, int& column);

    /// Paints one 12 x 12 square with its corner at (x, y) into the grid and mask pictures.
    static void PaintSquare(wxImage& grid, wxImage& mask, int x, int y, const wxColour& colour);

    void SetColour(const wxColour& colour) { m_colour = colour; }
    wxColour GetColour() const { return m_colour; }

    /// The 40 squares as a picture with a mask that is opaque on the squares only.
    const wxBitmap& GetGridBitmap() const { return m_gridBitmap; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    /// The arrows move the mark among the colours, Return or Space chooses the one marked,
    /// Escape closes the pop-up without a choice.
    void OnKeyDown(wxKeyEvent& event);

    /// The place the pointer or the keys mark; -1 when none.
    int MarkedCell() const;
    /// Marks a place, as the pointer does over it.
    void Mark(int cell);
    /// Closes the pop-up and gives the picker the colour chosen: `hit`, or the shared colour
    /// dialog's when `more`; no colour (a choice of nothing) keeps the picker's.
    void Choose(const wxColour& hit, bool more);

    /// Hit test of a pointer position; a position outside the pop-up (the pop-up holds the
    /// mouse while open) hits nothing.
    void HitPointer(const wxPoint& point, wxColour& colour, bool& more, wxString& name) const;

    wxBitmap m_gridBitmap;
    wxColour m_colour;
    wxColour m_hoverColour;
    wxColourPicker* m_picker = nullptr;
    bool m_moreHovered = false;
    /// The column the keys left the grid from for More Colours.
    int m_keyColumn = 0;

    wxDECLARE_EVENT_TABLE();
};

/// The colour drop-down: a small button showing a swatch of its colour, a separator and an
/// arrow. A click opens a `wxColourPanel`; a choice there sets the colour and sends
/// wxEVT_COMMAND_COLOUR_CHANGED with the button's id.
class wxColourPicker : public wxBitmapButton
{
public:
    /// The tooltip is set only when it is not empty.
    wxColourPicker(wxWindow* parent, int id, const wxString& tooltip);

    /// Does nothing when the colour is the current one. Otherwise stores it, redraws the swatch
    /// and, when `notify` is true, sends one event after the colour is stored.
    void SetColour(const wxColour& colour, bool notify);
    wxColour GetColour() const { return m_colour; }

    /// The button picture for a button of `size`: (width - 10) x (height - 10) pixels.
    static wxBitmap CreateColourBitmap(const wxColour& colour, const wxSize& size, bool enabled);
    /// The same picture as an image; the pixels that show the button face carry the image's
    /// mask colour.
    static wxImage CreateColourImage(const wxColour& colour, const wxSize& size, bool enabled);

    void OnPopup(wxCommandEvent& event);

    wxColourPanel* GetPopupPanel() const { return m_panel; }

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    /// The button size to make the picture for, so that the window keeps `window`.
    wxSize PictureButtonSize(const wxSize& window) const;

    wxColourPanel* m_panel = nullptr;
    wxSize m_frame; ///< what the toolkit's button takes around its picture
    wxColour m_colour{255, 255, 255};
    bool m_created = false;

    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
