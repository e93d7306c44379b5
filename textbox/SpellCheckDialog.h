#pragma once
// The Spell Checker dialog: one misspelled word, its suggestions and the user's choice.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <map>

namespace vellomy
{

/// Puts one word that is not in the dictionary to the user: Ignore, Ignore All, Replace,
/// Replace All or Close. It changes no text and keeps no lists; the caller acts on the choice.
class SpellCheckDialog : public wxDialog
{
public:
    /// Control ids.
    enum Id : int
    {
        IdSuggestions = 333,
        IdReplacement = 334,
        IdIgnore = 335,
        IdIgnoreAll = 336,
        IdReplace = 337,
        IdReplaceAll = 338,
        IdClose = 339,
    };
    /// The choices, as GetExitCode answers them.
    enum ExitCode : int
    {
        Ignore = 0,
        IgnoreAll = 1,
        Replace = 2,
        ReplaceAll = 3,
        Close = 5,
    };
    /// Most suggestions the list shows.
    static constexpr int MaxSuggestions = 9;

    SpellCheckDialog(wxWindow* parent, const wxString& word);

    /// Lists the first nine suggestions in key order and puts the first into the replacement box;
    /// without any, lists "No suggestions" and keeps the word there.
    void SetSuggestedWords(std::multimap<int, wxString> words);
    /// The choice of the button that ended the dialog (Ignore before any).
    int GetExitCode() const { return m_exitCode; }
    /// The text of the replacement box.
    wxString GetReplaceWord() const { return m_replacement->GetValue(); }

    wxTextCtrl* GetWordBox() const { return m_word; }
    wxTextCtrl* GetReplacementBox() const { return m_replacement; }
    wxListCtrl* GetSuggestionList() const { return m_suggestions; }

    void OnIgnoreThis(wxCommandEvent& event);
    void OnIgnoreAll(wxCommandEvent& event);
    void OnChangeThis(wxCommandEvent& event);
    void OnChangeAll(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnSelectSuggestion(wxListEvent& event);

private:
    /// Space in the suggestions takes the row that shows the focus, selected or not.
    void OnCharHook(wxKeyEvent& event);
    /// Records the choice and ends the dialog with `result`.
    void Finish(int exitCode, int result);

    wxButton* m_ignore = nullptr;
    wxButton* m_ignoreAll = nullptr;
    wxButton* m_replace = nullptr;
    wxButton* m_replaceAll = nullptr;
    wxButton* m_close = nullptr;
    wxTextCtrl* m_word = nullptr;
    wxTextCtrl* m_replacement = nullptr;
    wxListCtrl* m_suggestions = nullptr;
    int m_exitCode = Ignore;

    wxDECLARE_ABSTRACT_CLASS(SpellCheckDialog);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
