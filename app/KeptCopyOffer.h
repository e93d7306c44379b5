#pragma once
// At the opening of a file: what a save cut short left of it, offered back to the user.
#include "filesafety/FileLock.h"
#include "filesafety/FilePath.h"
#include "filesafety/KeptCopy.h"

#include <wx/string.h>
#include <wx/window.h>

namespace vellomy
{

/// Tells the user of the whole copy that a save cut short left of a file that it left cut, or
/// that no longer opens (KeptCopy::Look), and puts it back over the file or keeps it aside as
/// the user answers.
class KeptCopyOffer
{
public:
    KeptCopyOffer() = delete;

    /// Asks about `copy`, which the look at the file at `path` found before the file is read.
    /// `waiting` is called while Put Back waits for another window or program that is saving the
    /// file.
    static void Offer(wxWindow* parent, const FilePath& path, KeptCopy& copy,
                      const FileLock::Observer& waiting = {});

    /// Tells the user that the worksheet at `path` was not saved: a kept copy that may be its
    /// own is held by another process, and must be offered before the file is replaced.
    static void TellStillHeld(wxWindow* parent, const FilePath& path);
};

} // namespace vellomy
