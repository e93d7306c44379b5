#pragma once
#include <wx/dialog.h>

class wxSpinCtrl;

namespace vellomy
{

class ColourPickerCtrl;
class CrosswordPuzzle;

/// The options of a crossword on the page: its shadow and fill colour and the share of letters
/// revealed as hints. It only holds the two values; the page view copies them in and out.
class CrosswordPuzzleOptions : public wxDialog
{
public:
    static constexpr int ColourPickerId = 10001;
    static constexpr int SpinId = 10002;
    static constexpr int OkId = 4453;
    static constexpr int CancelId = 4454;

    /// Runs the dialog over `parent` for `puzzle`: filled from the puzzle, copied back on OK.
    /// True when the user confirmed it.
    static bool EditPuzzle(wxWindow* parent, CrosswordPuzzle& puzzle);

    CrosswordPuzzleOptions();
    CrosswordPuzzleOptions(wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos, const wxSize& size, long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();

    void SetHintPercentage(int percentage);
    int GetHintPercentage() const;
    void SetFillColour(const wxColour& colour);
    wxColour GetFillColour() const;

    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

private:
    void Init();

    wxSpinCtrl* m_spin = nullptr;
    ColourPickerCtrl* m_colourPicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CrosswordPuzzleOptions);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
