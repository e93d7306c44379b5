#pragma once
// The speller of one spelling check: American English from Aspell, made at the start of a check
// and released at its end.
#include <wx/string.h>

#include <map>

struct AspellSpeller;
class wxWindow;

namespace vellomy
{

/// An Aspell speller for "en_US" in UTF-8. The dictionaries are those in the folders "data" and
/// "dict" under the working directory when both exist, else the system's. Every spelling check
/// (text boxes, documents, word lists) makes one of these for its run, and every word goes to
/// Aspell through Check and Suggest alone.
class Speller
{
public:
    /// What the user is told, before the reason, when no speller can be made.
    static const wxString ErrorMessage;
    /// The caption of that message.
    static const wxString ErrorCaption;

    /// Makes the speller with the folders under the current working directory.
    Speller();
    /// Makes the speller with the folders under `folder`.
    explicit Speller(const wxString& folder);
    ~Speller();

    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    /// True when the speller was made.
    bool IsOk() const { return m_speller != nullptr; }
    /// The speller; null when it could not be made.
    AspellSpeller* Get() const { return m_speller; }
    /// Why the speller could not be made (empty when it was).
    const wxString& GetError() const { return m_error; }
    /// True when the dictionaries come from the "data" and "dict" folders.
    bool UsesLocalDictionaries() const { return m_local; }

    /// Shows why the speller could not be made; answers IsOk().
    bool ReportError(wxWindow* parent) const;

    /// The longest word, in characters, that is handed to Aspell: longer than any word of its
    /// dictionaries and than any word a puzzle takes. Aspell copies a word onto its stack, so a
    /// word of megabytes (a word-list line without a comma) would overflow it.
    static constexpr size_t LongestWord = 64;

    /// Whether the speller knows the word (a null speller knows none). A word longer than
    /// LongestWord is in no dictionary and never reaches the speller.
    static bool Check(AspellSpeller* speller, const wxString& word);
    /// Whether a spelling check lets the word pass without asking the user: the speller knows
    /// it, or it is longer than LongestWord, so no word (a line without blanks, a link), which no
    /// check asks about.
    static bool Passes(AspellSpeller* speller, const wxString& word);
    /// The speller's suggestions for the word, numbered from 0 in the speller's order; none for
    /// a word longer than LongestWord, which never reaches the speller.
    static std::multimap<int, wxString> Suggest(AspellSpeller* speller, const wxString& word);

private:
    AspellSpeller* m_speller = nullptr;
    wxString m_error;
    bool m_local = false;
};

} // namespace vellomy
