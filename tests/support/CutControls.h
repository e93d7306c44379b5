#pragma once
// Finds the controls of a window that are shown smaller than they need: a text cut short, a
// button whose label does not fit, a slider without its numbers.
#include "support/Desktop.h"

#include <wx/scrolwin.h>
#include <wx/window.h>

#include <string>
#include <vector>

namespace vellomy::test
{

/// The shown controls inside `window` (not in windows that scroll, which show the rest on
/// demand) whose size is below the least size they need, described for a failure message.
inline std::vector<std::string> CutControls(const wxWindow* window)
{
    std::vector<std::string> cut;
    for (const wxWindow* child : window->GetChildren())
    {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        if (dynamic_cast<const wxScrollHelperBase*>(child))
            continue;
        if (!child->GetChildren().empty())
        {
            const std::vector<std::string> inner = CutControls(child);
            cut.insert(cut.end(), inner.begin(), inner.end());
            continue;
        }
        const wxSize size = child->GetSize();
        const wxSize needed = child->GetEffectiveMinSize();
        if (size.x < needed.x || size.y < needed.y)
            cut.push_back(std::string(wxString(child->GetClassInfo()->GetClassName()).utf8_str()) +
                          " \"" + std::string(child->GetLabel().Left(40).utf8_str()) + "\" is " +
                          std::to_string(size.x) + " x " + std::to_string(size.y) + " and needs " +
                          std::to_string(needed.x) + " x " + std::to_string(needed.y));
    }
    return cut;
}

/// The same for a window just shown, once the window manager has placed and sized its window
/// (which lays it out again).
inline std::vector<std::string> CutControlsOnceShown(wxWindow* window)
{
    if (auto* topLevel = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window)))
        WaitUntilPlaced(*topLevel);
    return CutControls(window);
}

} // namespace vellomy::test
