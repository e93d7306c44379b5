#include "textbox/SpellingCheck.h"

#include "textbox/SpellCheckDialog.h"
#include "textbox/Speller.h"
#include "textbox/SpellingWords.h"

namespace vellomy
{

bool SpellingCheck::CheckText(AspellSpeller* speller, SpellingTarget& target, wxWindow* parent,
                              std::set<wxString>& ignoreAll,
                              std::map<wxString, wxString>& replaceAll)
{
    if (!speller)
        return false;
    const std::vector<MisspelledWord> words =
        SpellingWords::FindMisspelled(target.GetText(), [speller](const wxString& word)
                                      { return Speller::Passes(speller, word); });

    // A Replace changes the text at the word that was asked about; later words move by the
    // difference in length.
    long shift = 0;
    for (const MisspelledWord& found : words)
    {
        if (ignoreAll.count(found.word))
            continue;
        SpellCheckDialog dialog(parent, found.word);
        dialog.SetSuggestedWords(Speller::Suggest(speller, found.word));
        if (dialog.ShowModal() != wxID_OK)
            return false;
        const wxString replacement = dialog.GetReplaceWord();
        switch (dialog.GetExitCode())
        {
        case SpellCheckDialog::IgnoreAll:
            ignoreAll.insert(found.word);
            break;
        case SpellCheckDialog::Replace:
            if (target.ReplaceText({TextSpan{found.span.start + shift, found.span.length}},
                                   replacement))
                shift += static_cast<long>(replacement.length()) - found.span.length;
            break;
        case SpellCheckDialog::ReplaceAll:
            replaceAll.emplace(found.word, replacement);
            ignoreAll.insert(found.word);
            break;
        default:
            break;
        }
    }
    for (const auto& [word, replacement] : replaceAll)
        ReplaceWord(target, word, replacement, true);
    return true;
}

bool SpellingCheck::ReplaceWord(SpellingTarget& target, const wxString& word,
                                const wxString& replacement, bool all)
{
    const std::vector<TextSpan> spans = SpellingWords::FindWord(target.GetText(), word, all);
    return !spans.empty() && target.ReplaceText(spans, replacement);
}

} // namespace vellomy
