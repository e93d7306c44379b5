#pragma once
// At the opening of a file: what saves cut short left of it, offered back to the user.
#include "filesafety/FilePath.h"

#include <wx/string.h>
#include <wx/window.h>

namespace vellomy
{

/// Tells the user of each whole copy that a save cut short left of a file (LeftCopy), and puts
/// it back over the file or keeps it aside as the user answers.
class KeptCopyOffer
{
public:
    KeptCopyOffer() = delete;

    /// Asks about every copy left of the file at `path`, the newest first, before the file is
    /// read.
    static void Offer(wxWindow* parent, const FilePath& path);

    /// The question about the copy `copy` of the file `path` (both as the user reads them).
    static wxString Question(const wxString& path, const wxString& copy);
};

} // namespace vellomy
