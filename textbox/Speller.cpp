/*
 * Builds one Aspell speller from a configuration and puts single words to it. Construction ends in
 * one of two states: m_speller set, or m_speller null with Aspell's reason in m_error, which
 * ReportError shows. The static functions take the raw pointer from Get(), so the Speller must
 * outlive every use of it.
 */
#include "textbox/Speller.h"

#include <aspell.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace vellomy
{

const wxString Speller::ErrorMessage = "The spelling dictionary could not be opened.";
const wxString Speller::ErrorCaption = "Spell Checker";

namespace
{

// A folder under `folder`, joined with the platform's first path separator.
wxString SubFolder(const wxString& folder, const char* name)
{
    return wxString::Format("%s%c%s", folder, wxFileName::GetPathSeparator(), name);
}

// The speller's words are UTF-8 (the encoding the speller is made with).
wxCharBuffer ToSpeller(const wxString& word)
{
    return word.utf8_str();
}

bool FitsSpeller(const wxString& word)
{
    return word.length() <= Speller::LongestWord;
}

} // namespace

Speller::Speller() : Speller(wxGetCwd()) {}

Speller::Speller(const wxString& folder)
{
    AspellConfig* config = new_aspell_config();
    aspell_config_replace(config, "lang", "en_US");
    aspell_config_replace(config, "encoding", "utf-8");
    const wxString data = SubFolder(folder, "data");
    const wxString dict = SubFolder(folder, "dict");
    // Both folders must exist. With only one of them neither path is set, so data and dictionaries
    // never come from different places.
    m_local = wxDirExists(data) && wxDirExists(dict);
    if (m_local)
    {
        aspell_config_replace(config, "data-dir", data.utf8_str());
        aspell_config_replace(config, "dict-dir", dict.utf8_str());
    }
    AspellCanHaveError* made = new_aspell_speller(config);
    // Released before the result is looked at, so that the failing and the successful path both
    // free it.
    delete_aspell_config(config);
    if (aspell_error_number(made) != 0)
    {
        // The message belongs to the failed result, so it is copied before that result is deleted.
        m_error = wxString::FromUTF8(aspell_error_message(made));
        delete_aspell_can_have_error(made);
        return;
    }
    // This is a cast of the same object, not a copy: `made` is not deleted here, and the
    // destructor releases it.
    m_speller = to_aspell_speller(made);
}

Speller::~Speller()
{
    if (m_speller)
        delete_aspell_speller(m_speller);
}

bool Speller::ReportError(wxWindow* parent) const
{
    if (IsOk())
        return true;
    wxMessageBox(ErrorMessage + "\n\n" + m_error, ErrorCaption, wxOK | wxICON_ERROR | wxCENTRE,
                 parent);
    return false;
}

bool Speller::Check(AspellSpeller* speller, const wxString& word)
{
    if (!speller || !FitsSpeller(word))
        return false;
    // The length -1 makes Aspell read up to the terminating zero. The converted buffer is a
    // temporary that lives until the call returns.
    return aspell_speller_check(speller, ToSpeller(word), -1) != 0;
}

bool Speller::Passes(AspellSpeller* speller, const wxString& word)
{
    // The length is tested first because Check answers false for an overlong word: 65 characters
    // pass here unasked, 64 go to the speller.
    return !FitsSpeller(word) || Check(speller, word);
}

std::multimap<int, wxString> Speller::Suggest(AspellSpeller* speller, const wxString& word)
{
    std::multimap<int, wxString> suggestions;
    if (!speller || !FitsSpeller(word))
        return suggestions;
    // The list belongs to the speller; only the walk over it is ours to release.
    const AspellWordList* list = aspell_speller_suggest(speller, ToSpeller(word), -1);
    if (!list)
        return suggestions;
    AspellStringEnumeration* words = aspell_word_list_elements(list);
    int index = 0;
    // The rising index as key keeps the multimap in Aspell's order instead of sorting by spelling.
    while (const char* next = aspell_string_enumeration_next(words))
        suggestions.emplace(index++, wxString::FromUTF8(next));
    delete_aspell_string_enumeration(words);
    return suggestions;
}

} // namespace vellomy
