#pragma once
// The spelling check of one text: every misspelled word is put to the user in the Spell Checker
// dialog, and the answers change the text. Text boxes and word-list cells both use it.
#include "textbox/SpellingWords.h"

#include <wx/string.h>

#include <map>
#include <set>
#include <vector>

struct AspellSpeller;
class wxWindow;

namespace vellomy
{

/// A text that a spelling check reads and changes.
class SpellingTarget
{
public:
    virtual ~SpellingTarget() = default;
    /// The text, as it stands until the target next changes.
    virtual const wxString& GetText() = 0;
    /// Replaces each span of GetText() (in text order, apart from each other) by `replacement`
    /// as one change: all of them, or none when the change is refused (false).
    virtual bool ReplaceText(const std::vector<TextSpan>& spans, const wxString& replacement) = 0;
};

/// Told how far a spelling check has come, for a window that shows it.
class SpellingProgress
{
public:
    virtual ~SpellingProgress() = default;
    /// The check has read `read` of the `length` characters of the target's text.
    virtual void Read(size_t read, size_t length) = 0;
    /// The check is about to ask the user about a word: it reads nothing until the answer.
    virtual void Asking() = 0;
};

/// The dialog loop and the replacements of a spelling check.
class SpellingCheck
{
public:
    SpellingCheck() = delete;

    /// Asks about every misspelled word of the target that is not in `ignoreAll`, one Spell
    /// Checker dialog (over `parent`) per word. Ignore All adds the word to `ignoreAll`; Replace
    /// replaces the word where it was found (a refused Replace leaves the text, and the places
    /// of the later words, as they were); Replace All adds word -> replacement to `replaceAll`
    /// (a word keeps its first replacement) and the word to `ignoreAll`. At the end every entry
    /// of `replaceAll` is replaced throughout the target. False as soon as the user closes a
    /// dialog: nothing more is asked or replaced. A null speller checks nothing (false). The
    /// words are checked one by one as the check goes, so that the first question comes at
    /// once however long the text; `progress`, when given, is told how far it has come.
    static bool CheckText(AspellSpeller* speller, SpellingTarget& target, wxWindow* parent,
                          std::set<wxString>& ignoreAll, std::map<wxString, wxString>& replaceAll,
                          SpellingProgress* progress = nullptr);

    /// Replaces the word's first occurrence in the target, or every occurrence when `all`
    /// (SpellingWords::FindWord), as one change; false when it does not occur or the change
    /// was refused.
    static bool ReplaceWord(SpellingTarget& target, const wxString& word,
                            const wxString& replacement, bool all);
};

} // namespace vellomy
