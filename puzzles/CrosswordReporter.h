#pragma once
#include <wx/string.h>

#include <map>

namespace vellomy
{

/// What crossword building tells the user while it works. The defaults tell nothing, so tests
/// and benchmarks build without windows.
class CrosswordReporter
{
public:
    virtual ~CrosswordReporter() = default;

    /// The attempts begin; at most `maximum` of them will run.
    virtual void BeginAttempts(int /*maximum*/) {}
    /// Once before the first attempt and once after each.
    virtual void Pulse() {}
    /// The attempts are over, successful or not.
    virtual void EndAttempts() {}
    /// Words left out of the puzzle, each with the reason.
    virtual void ShowUnplacedWords(const std::map<wxString, wxString>& /*reasons*/) {}
};

} // namespace vellomy
