#pragma once
// The system clipboard (under Xvfb) as another program sees it: what the tests put there and read
// back.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace vellomy::test
{

/// Puts the data object on the clipboard as another program would; the clipboard owns it.
inline void OfferToClipboard(wxDataObject* data)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->Clear();
    ASSERT_TRUE(wxTheClipboard->SetData(data));
    wxTheClipboard->Close();
}

/// The clipboard's plain text, "(closed)" when the clipboard cannot be opened.
inline wxString ClipboardText()
{
    wxTextDataObject text;
    if (!wxTheClipboard->Open())
        return "(closed)";
    wxTheClipboard->GetData(text);
    wxTheClipboard->Close();
    return text.GetText();
}

} // namespace vellomy::test
