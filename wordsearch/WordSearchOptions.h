#pragma once
// The options of a word search on the page: the colour and the face of its letters.
#include <wx/dialog.h>

namespace vellomy
{

class ColourPickerCtrl;
class FontComboCtrl;
class WordSearch;

/// Holds a letter colour and a letter face for its caller, who copies them in before showing it
/// and out after OK; it refers to no puzzle.
class WordSearchOptions : public wxDialog
{
public:
    static constexpr int DialogId = 10000;
    static constexpr int OkId = 10001;
    static constexpr int CancelId = 10002;
    static constexpr int ColourPickerId = 10003;
    static constexpr int FontBoxId = 10004;

    WordSearchOptions() = default;
    WordSearchOptions(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();

    void SetLetterColour(const wxColour& colour);
    wxColour GetLetterColour() const;
    /// Puts the face name into the font box.
    void SetLetterFontStyle(const wxString& face);
    wxString GetLetterFontStyle() const;

    void OnButton1Click(wxCommandEvent& event);
    void OnButton2Click(wxCommandEvent& event);

    /// The page view's " Format" of a word search (its `editPuzzleOptions` hook for kind 3): shows
    /// the dialog over `parent` with the puzzle's face and colour and, on OK, gives the puzzle the
    /// dialog's face and then its colour. True when the user confirmed it.
    static bool EditPuzzle(wxWindow* parent, WordSearch& puzzle);

private:
    FontComboCtrl* m_fontBox = nullptr;
    ColourPickerCtrl* m_colourPicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(WordSearchOptions);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
