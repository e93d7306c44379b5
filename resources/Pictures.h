#pragma once
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

#include <vector>

namespace vellomy
{

/// The program's own pictures, found by the names the windows use ("new32_xpm", "splash_xpm", ...).
class Pictures
{
public:
    /// The XPM data of the named picture, or null when no picture has that name.
    static const char* const* FindXpm(const wxString& name);

    /// The named picture with its mask; an invalid bitmap when no picture has that name.
    static wxBitmap GetBitmap(const wxString& name);

    /// The named icon ("mainicon" is the window icon); an invalid icon for an unknown name.
    static wxIcon GetIcon(const wxString& name);

    /// Every picture name the lookup knows, sorted.
    static std::vector<wxString> GetNames();
};

} // namespace vellomy
