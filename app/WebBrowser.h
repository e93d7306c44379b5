#pragma once
#include <wx/string.h>

class wxWindow;

namespace vellomy
{

/// Opens a web page of the program (help, updates, the suggestion page, the search service) in
/// the user's default web browser; without one, tells the user so and gives the address to open
/// by hand.
class WebBrowser
{
public:
    static constexpr const char* Caption = "Message";

    /// What the user is told when no browser could be started for `url`.
    static wxString NoBrowserMessage(const wxString& url);

    /// Hands `url` to the default browser; when none could be started, shows NoBrowserMessage
    /// over `parent`. False in that case.
    static bool Open(const wxString& url, wxWindow* parent);
};

} // namespace vellomy
