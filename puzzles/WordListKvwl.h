#pragma once
// Word-list files of the word list and word database dialog (".kvwl" and the word database):
// one line a word, the word, a tab and the clue.
#include "document/WordList.h"

#include <wx/string.h>

#include <string>
#include <vector>

namespace vellomy
{

/// The ".kvwl" line format; a class without instances.
class WordListKvwl
{
public:
    WordListKvwl() = delete;

    static constexpr int MinWordLength = 2;
    static constexpr int MaxWordLength = 20;

    /// Whether the text is a word the dialog takes: 2 to 20 small letters a to z.
    static bool IsWordText(const wxString& word);
    /// The part of the line before its first tab (the whole line without one), in small
    /// letters; not checked.
    static wxString ParseWord(const wxString& line);
    /// The part of the line after its first tab; empty without one. Later tabs stay.
    static wxString ParseClue(const wxString& line);

    /// One line as written: the word, a tab, the clue and CR LF, in UTF-8.
    static std::string EncodeLine(const wxString& word, const wxString& clue);
    /// Every entry as a line, in list order.
    static std::string Encode(const WordList& list);
};

} // namespace vellomy
