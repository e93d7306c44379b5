/*
 * Walks the target's text word by word, asks the user about the words that neither the speller nor
 * `ignoreAll` accepts, and applies the answers. A single Replace changes the text during the walk,
 * while Replace All is only noted and carried out after the last word. Both answer sets belong to
 * the caller, so passing them on to another text carries the answers over.
 */
#include "textbox/SpellingCheck.h"

#include "textbox/SpellCheckDialog.h"
#include "textbox/Speller.h"
#include "textbox/SpellingWords.h"

namespace vellomy
{

bool SpellingCheck::CheckText(AspellSpeller* speller, SpellingTarget& target, wxWindow* parent,
                              std::set<wxString>& ignoreAll,
                              std::map<wxString, wxString>& replaceAll, SpellingProgress* progress)
{
    if (!speller)
        return false;
    const wxString* text = &target.GetText();
    MisspelledWord found;
    for (size_t from = 0; SpellingWords::NextWord(*text, from, found);)
    {
        if (progress)
            progress->Read(from, text->length());
        // A word answered with Ignore All is not asked about again, nor checked.
        if (ignoreAll.count(found.word) || Speller::Passes(speller, found.word))
            continue;
        if (progress)
            progress->Asking();
        SpellCheckDialog dialog(parent, found.word);
        dialog.SetSuggestedWords(Speller::Suggest(speller, found.word));
        // Leaving here skips the loop over `replaceAll` below; single replacements already made
        // stay in the text.
        if (dialog.ShowModal() != wxID_OK)
            return false;
        const wxString replacement = dialog.GetReplaceWord();
        switch (dialog.GetExitCode())
        {
        case SpellCheckDialog::IgnoreAll:
            ignoreAll.insert(found.word);
            break;
        case SpellCheckDialog::Replace:
            // The text changes at the word; the check goes on after the replacement.
            if (target.ReplaceText({found.span}, replacement))
            {
                // The text is fetched again because the change may have left the old reference
                // stale.
                text = &target.GetText();
                // `from` stood behind the old token and moves by the difference in length: "teh"
                // replaced by "their" at the start takes it from 3 to 5. Adding before subtracting
                // keeps the unsigned sum from going below zero.
                from = from + replacement.length() - static_cast<size_t>(found.span.length);
            }
            break;
        case SpellCheckDialog::ReplaceAll:
            replaceAll.emplace(found.word, replacement);
            // The word stays in the text until the end, so this entry is what prevents a second
            // question about it.
            ignoreAll.insert(found.word);
            break;
        default:
            break;
        }
    }
    // Entries that the caller brought along from an earlier text are applied here too, without a
    // question.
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
