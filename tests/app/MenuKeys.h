#pragma once
// A user's keyboard on the program's menus, through the X server: the menus are the toolkit's own
// and hold the keys while open; they tell the program only that a menu opened and which item is
// highlighted.
#include "support/HandDriver.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <functional>
#include <memory>

namespace vellomy::test
{

/// F10 opens the menu bar's menus, a right click a context menu; Right goes to the next menu,
/// Down to the next item that is on (the toolkit passes over the others), Enter chooses.
class MenuKeys
{
public:
    /// The menus of `window`: its menu bar, or the context menus that open over it.
    explicit MenuKeys(wxWindow& window) : m_window(window), m_hand(window)
    {
        m_window.Bind(wxEVT_MENU_OPEN, &MenuKeys::OnOpen, this);
        m_window.Bind(wxEVT_MENU_HIGHLIGHT, &MenuKeys::OnHighlight, this);
    }
    ~MenuKeys()
    {
        m_window.Unbind(wxEVT_MENU_OPEN, &MenuKeys::OnOpen, this);
        m_window.Unbind(wxEVT_MENU_HIGHLIGHT, &MenuKeys::OnHighlight, this);
    }
    MenuKeys(const MenuKeys&) = delete;
    MenuKeys& operator=(const MenuKeys&) = delete;

    /// Chooses the command `id` of the `menu`th menu of the menu bar (from 0); `done` tells that
    /// it ran.
    void Choose(int menu, int id, const HandDriver::Arrived& done)
    {
        Press(WXK_F10, [&, opened = m_opened] { return m_opened > opened; });
        for (int i = 0; i < menu; ++i)
            Press(WXK_RIGHT, [&, opened = m_opened] { return m_opened > opened; });
        ChooseInOpenMenu(id, done);
    }

    /// Right-clicks at `at` (a client point of the window) and chooses the command `id` of the
    /// context menu that opens there; `done` tells that it ran.
    void ChooseFromContextMenu(const wxPoint& at, int id, const HandDriver::Arrived& done)
    {
        // A context menu holds the program in a loop of its own until it closes: the keys that
        // choose are sent from inside that loop, once the menu has opened.
        auto chosen = std::make_shared<bool>(false);
        m_whenOpen = [this, id, done, chosen]
        {
            m_window.CallAfter(
                [this, id, done, chosen]
                {
                    ChooseInOpenMenu(id, done);
                    *chosen = true;
                });
        };
        m_hand.RightClick(at, [chosen] { return *chosen; });
        m_whenOpen = nullptr;
    }

private:
    void ChooseInOpenMenu(int id, const HandDriver::Arrived& done)
    {
        for (int step = 0; step < 20 && m_highlighted != id; ++step)
            Press(WXK_DOWN, [&, seen = m_highlights] { return m_highlights > seen; });
        if (m_highlighted != id)
        {
            ADD_FAILURE() << "the menu has no such item that is on";
            Press(WXK_ESCAPE, HandDriver::Queued); // a menu left open would hold the program
            return;
        }
        Press(WXK_RETURN, done);
    }
    void Press(int key, const HandDriver::Arrived& arrived)
    {
        m_hand.Key(key, wxMOD_NONE, arrived);
    }
    void OnOpen(wxMenuEvent& event)
    {
        ++m_opened;
        if (auto whenOpen = std::move(m_whenOpen))
        {
            m_whenOpen = nullptr;
            whenOpen();
        }
        event.Skip();
    }
    void OnHighlight(wxMenuEvent& event)
    {
        ++m_highlights;
        m_highlighted = event.GetMenuId();
        event.Skip();
    }

    wxWindow& m_window;
    HandDriver m_hand;
    int m_opened = 0;
    int m_highlights = 0;
    int m_highlighted = wxID_NONE;
    /// What the next menu to open starts.
    std::function<void()> m_whenOpen;
};

} // namespace vellomy::test
