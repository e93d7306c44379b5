#pragma once
#include "puzzles/CrosswordReporter.h"

#include <memory>

class wxProgressDialog;

namespace vellomy
{

/// Shows crossword building to the user: a progress dialog while the attempts run and the
/// dialog of words left out.
class CrosswordDialogReporter : public CrosswordReporter
{
public:
    CrosswordDialogReporter();
    ~CrosswordDialogReporter() override;

    void BeginAttempts(int maximum) override;
    void Pulse() override;
    void EndAttempts() override;
    void ShowUnplacedWords(const std::map<wxString, wxString>& reasons) override;

private:
    std::unique_ptr<wxProgressDialog> m_progress;
};

} // namespace vellomy
