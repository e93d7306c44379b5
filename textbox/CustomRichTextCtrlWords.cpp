// The word operations of spelling checks on a text box's control.
#include "textbox/CustomRichTextCtrl.h"

#include "textbox/Speller.h"
#include "textbox/SpellingWords.h"

namespace vellomy
{

bool CustomRichTextCtrl::IsInDictionary(AspellSpeller* speller, const wxString& word)
{
    return Speller::Check(speller, word);
}

wxString CustomRichTextCtrl::GetBaseWord(const wxString& word)
{
    return SpellingWords::GetBaseWord(word);
}

bool CustomRichTextCtrl::IsPunctuation(wxUniChar c)
{
    return SpellingWords::IsPunctuation(c);
}

std::vector<wxString> CustomRichTextCtrl::ParseIncorrectWords(AspellSpeller* speller,
                                                              const wxString& text)
{
    std::vector<wxString> words;
    for (const MisspelledWord& found : SpellingWords::FindMisspelled(
             text, [speller](const wxString& word) { return Speller::Check(speller, word); }))
        words.push_back(found.word);
    return words;
}

bool CustomRichTextCtrl::SwapWords(const wxString& word, const wxString& replacement, bool all)
{
    return SpellingCheck::ReplaceWord(*this, word, replacement, all);
}

wxString CustomRichTextCtrl::GetText()
{
    return GetValue();
}

void CustomRichTextCtrl::ReplaceText(long start, long length, const wxString& replacement)
{
    SetSelection(start, start + length);
    wxTextAttrEx style;
    GetStyleForRange(GetSelectionRange(), style);
    DeleteSelection();
    SetCaretPosition(start - 1);
    BeginStyle(style);
    WriteText(replacement);
    EndStyle();
}

} // namespace vellomy
