#pragma once
// What a save that was cut short left of a file's old contents, found when the file is opened
// again.
#include "filesafety/FilePath.h"

#include <wx/string.h>

#include <ctime>
#include <string>
#include <vector>

namespace vellomy
{

/// A whole copy of a file's old contents that a save kept (KeptCopy) and never removed, because
/// the program or the system stopped while the save wrote over the file, or because the old
/// contents could not be put back: the file may be incomplete. The user puts it back or sets it
/// aside.
class LeftCopy
{
public:
    /// The copies left for the file at `path` (links followed), the newest first. A copy that a
    /// running save still holds is not among them. Copies that were never finished (the program
    /// stopped while it made them, before it wrote over any file) are removed once stale.
    static std::vector<LeftCopy> For(const FilePath& path);

    /// Where the copy is.
    wxString Path() const;
    /// Writes the copy over the file as a save does, then removes it: false, the copy kept and
    /// the reason in `why` in the user's words, when it could not.
    bool PutBack(wxString& why) const;
    /// Leaves the copy where it is, never offered again: false when that could not be recorded.
    bool SetAside() const;

private:
    LeftCopy(const std::string& folder, const std::string& target, std::time_t made);
    /// Whether a running save holds the copy.
    bool IsHeld() const;

    std::string m_folder; // the copy's own folder
    std::string m_copy;
    std::string m_target;
    std::time_t m_made = 0;
};

} // namespace vellomy
