// Plain text on the system clipboard, offered and taken through GTK itself: the toolkit's wrapper
// converts and copies a text of millions of characters several times on each way, and hands the
// program's own text to itself through the selection machinery.
#pragma once

#include <wx/string.h>

#include <string>

namespace vellomy
{

/// The clipboard's plain text; a class without instances (the system keeps what is offered).
class TextClipboard
{
public:
    TextClipboard() = delete;

    /// Offers the UTF-8 text to every program, this one too, until another offers something;
    /// false when the system gave the clipboard to no one.
    static bool Offer(std::string utf8);
    /// Reads into `text` what the clipboard holds, nothing when it holds no text: the program's
    /// own as it was offered, another program's in whichever text form it gives. Read in place:
    /// the toolkit's strings are copied, never moved.
    static void Read(wxString& text);
    /// Whether the clipboard holds text this program offered.
    static bool HoldsOwnText();
};

} // namespace vellomy
