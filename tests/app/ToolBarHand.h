#pragma once
// A user's hand on the main toolbar's tools, boxes and drop-down: the size box, the face box and
// the text colour drop-down, clicked and keyed through the X server as a person uses them.
#include "app/MainFrame.h"
#include "support/Desktop.h"
#include "support/HandDriver.h"
#include "view/FontComboCtrl.h"
#include "view/colourpicker.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/combobox.h>
#include <wx/vlbox.h>
#include <wx/weakref.h>

#include <vector>

namespace vellomy::test
{

class ToolBarHand
{
public:
    explicit ToolBarHand(MainFrame& frame) : m_frame(frame), m_sizeBox(frame.GetFontSizeBox())
    {
        m_sizeBox->Bind(wxEVT_COMBOBOX_DROPDOWN, &ToolBarHand::OnSizeListShown, this);
        m_sizeBox->Bind(wxEVT_COMBOBOX_CLOSEUP, &ToolBarHand::OnSizeListClosed, this);
    }
    ~ToolBarHand()
    {
        if (!m_sizeBox)
            return;
        m_sizeBox->Unbind(wxEVT_COMBOBOX_DROPDOWN, &ToolBarHand::OnSizeListShown, this);
        m_sizeBox->Unbind(wxEVT_COMBOBOX_CLOSEUP, &ToolBarHand::OnSizeListClosed, this);
    }
    ToolBarHand(const ToolBarHand&) = delete;
    ToolBarHand& operator=(const ToolBarHand&) = delete;

    wxComboBox& SizeBox() const { return *m_frame.GetFontSizeBox(); }
    FontComboCtrl& FaceBox() const { return *m_frame.GetFontFaceBox(); }
    wxColourPicker& ColourPicker() const { return *m_frame.GetTextColourPicker(); }

    /// Clicks the tool of the command `id` in the middle of the button that GTK shows for it; the
    /// toolkit does not tell where its tools stand. `arrived` tells when the click has done what
    /// it does.
    void ClickTool(int id, const HandDriver::Arrived& arrived)
    {
        wxToolBar& tools = *m_frame.GetMainToolBar();
        auto* outer = static_cast<GtkWidget*>(tools.GetHandle());
        GtkWidget* bar = GTK_IS_TOOLBAR(outer) ? outer : gtk_bin_get_child(GTK_BIN(outer));
        ASSERT_TRUE(GTK_IS_TOOLBAR(bar)) << "the toolbar's GTK widget";
        GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(bar), tools.GetToolPos(id));
        ASSERT_NE(item, nullptr) << "tool " << id;
        GtkWidget* button = GTK_WIDGET(item);
        int x = 0;
        int y = 0;
        ASSERT_TRUE(gtk_widget_translate_coordinates(button, outer, 0, 0, &x, &y));
        HandDriver(tools).Click(wxPoint(x + gtk_widget_get_allocated_width(button) / 2,
                                        y + gtk_widget_get_allocated_height(button) / 2),
                                arrived);
    }

    /// Opens the size box's list with a click on its arrow.
    void OpenSizeList()
    {
        wxComboBox& box = SizeBox();
        m_sizeListShown = m_sizeListClosed = false;
        HandDriver(box).Click(wxPoint(box.GetClientSize().x - 10, box.GetClientSize().y / 2),
                              [this] { return m_sizeListShown; });
    }

    /// Chooses a size from the size box's list: opens the list, goes to its top and down to the
    /// size, and presses Enter.
    void ChooseSize(const wxString& size)
    {
        wxComboBox& box = SizeBox();
        const int item = box.FindString(size);
        ASSERT_NE(item, wxNOT_FOUND);
        OpenSizeList();
        // The list is the toolkit's own and tells the program nothing of the keys it takes:
        // their order in the X server's queue is enough, and choosing ends it.
        HandDriver hand(box);
        hand.Key(WXK_HOME, wxMOD_NONE, HandDriver::Queued);
        for (int i = 0; i < item; ++i)
            hand.Key(WXK_DOWN, wxMOD_NONE, HandDriver::Queued);
        hand.Key(WXK_RETURN, wxMOD_NONE, [&] { return box.GetValue() == size; });
        ASSERT_EQ(box.GetValue(), size);
    }

    /// Escape in the size box's open list.
    void EscapeSizeList()
    {
        OpenSizeList();
        HandDriver(SizeBox()).Key(WXK_ESCAPE, wxMOD_NONE, [this] { return m_sizeListClosed; });
    }

    /// Clicks into the size box's text and types there over what it shows.
    void TypeSize(const char* size)
    {
        wxComboBox& box = SizeBox();
        HandDriver hand(box);
        hand.Click(wxPoint(20, box.GetClientSize().y / 2));
        hand.Key('A', wxMOD_CONTROL);
        hand.Type(size);
    }

    void TypeSizeAndEnter(const char* size)
    {
        TypeSize(size);
        HandDriver(SizeBox()).Key(WXK_RETURN);
    }

    /// Opens the face box's list with a click on its arrow.
    void OpenFaceList()
    {
        FontComboCtrl& box = FaceBox();
        HandDriver(box).Click(wxPoint(box.GetClientSize().x - 10, box.GetClientSize().y / 2),
                              [&] { return box.IsPopupShown(); });
        ASSERT_TRUE(box.IsPopupShown());
    }

    /// Picks a face other than the one shown with a click into the open list: the first one it
    /// shows, or the second when the first is the face shown. Answers the face picked.
    wxString PickAnotherFace()
    {
        FontComboCtrl& box = FaceBox();
        const wxString before = box.GetValue();
        OpenFaceList();
        auto* list = dynamic_cast<wxVListBox*>(box.GetPopupControl()->GetControl());
        EXPECT_NE(list, nullptr);
        if (!list)
            return wxString();
        size_t row = list->GetVisibleRowsBegin();
        if (box.GetString(static_cast<unsigned>(row)) == before)
            ++row;
        const wxString face = box.GetString(static_cast<unsigned>(row));
        const wxRect item = list->GetItemRect(row);
        HandDriver(*list).Click(item.GetPosition() + item.GetSize() / 2,
                                [&] { return !box.IsPopupShown() && box.GetValue() == face; });
        EXPECT_EQ(box.GetValue(), face);
        return face;
    }

    /// Escape in the face box's open list.
    void EscapeFaceList()
    {
        FontComboCtrl& box = FaceBox();
        OpenFaceList();
        HandDriver(box).Key(WXK_ESCAPE, wxMOD_NONE, [&] { return !box.IsPopupShown(); });
        ASSERT_FALSE(box.IsPopupShown());
    }

    /// Opens the colour drop-down with a click on its button.
    void OpenColourDropDown()
    {
        wxColourPicker& picker = ColourPicker();
        wxColourPanel& panel = *picker.GetPopupPanel();
        // The toolkit's button tells the program of the click alone, by opening the drop-down.
        HandDriver(picker).Click(
            wxPoint(picker.GetClientSize().x / 2, picker.GetClientSize().y / 2),
            [&] { return panel.IsShownOnScreen(); });
        ASSERT_TRUE(panel.IsShownOnScreen());
    }

    /// Chooses one of the colour drop-down's squares.
    void ChooseColour(const wxColour& colour)
    {
        wxColourPicker& picker = ColourPicker();
        wxColourPanel& panel = *picker.GetPopupPanel();
        OpenColourDropDown();
        const wxPoint square = SquareOf(colour, panel.GetClientSize());
        ASSERT_NE(square, wxDefaultPosition) << "a colour of the drop-down";
        HandDriver(panel).Click(square, [&] { return picker.GetColour() == colour; });
        ASSERT_EQ(picker.GetColour(), colour);
    }

    /// Escape on the open colour drop-down.
    void EscapeColourDropDown()
    {
        wxColourPanel& panel = *ColourPicker().GetPopupPanel();
        OpenColourDropDown();
        HandDriver(panel).Key(WXK_ESCAPE, wxMOD_NONE, [&] { return !panel.IsShown(); });
        ASSERT_FALSE(panel.IsShown()) << "Escape left the drop-down open";
    }

    /// Opens the colour drop-down and presses `keys` on it, one after another; the last one
    /// (Return, Space or Escape) closes it.
    void KeysOnColourDropDown(const std::vector<int>& keys)
    {
        wxColourPanel& panel = *ColourPicker().GetPopupPanel();
        OpenColourDropDown();
        HandDriver hand(panel);
        for (size_t i = 0; i + 1 < keys.size(); ++i)
        {
            hand.Key(keys[i]);
            ASSERT_TRUE(panel.IsShown()) << "key " << i + 1 << " closed the drop-down";
        }
        hand.Key(keys.back(), wxMOD_NONE, [&] { return !panel.IsShown(); });
        ASSERT_FALSE(panel.IsShown()) << "the last key left the drop-down open";
    }

    /// The middle of the drop-down's square of a colour, or wxDefaultPosition.
    static wxPoint SquareOf(const wxColour& colour, const wxSize& client)
    {
        for (int y = 0; y < client.y; ++y)
            for (int x = 0; x < client.x; ++x)
            {
                wxColour hit;
                bool more = false;
                wxString name;
                wxColourPanel::HitTest(x, y, client, hit, more, name);
                if (hit != colour)
                    continue;
                // x, y is the cell's top-left; its square lies 3 pixels in, 12 wide.
                return wxPoint(x + 9, y + 9);
            }
        return wxDefaultPosition;
    }

private:
    // The size box's list is the toolkit's own: only the box's events tell that it opened or
    // closed.
    void OnSizeListShown(wxCommandEvent& event)
    {
        m_sizeListShown = true;
        event.Skip();
    }
    void OnSizeListClosed(wxCommandEvent& event)
    {
        m_sizeListClosed = true;
        event.Skip();
    }

    MainFrame& m_frame;
    wxWeakRef<wxComboBox> m_sizeBox;
    bool m_sizeListShown = false;
    bool m_sizeListClosed = false;
};

} // namespace vellomy::test
