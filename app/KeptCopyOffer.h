#pragma once
// At the opening of a file: what a save cut short left of it, offered back to the user.
#include "filesafety/CopiesToRetire.h"
#include "filesafety/FileLock.h"
#include "filesafety/FilePath.h"
#include "filesafety/KeptCopy.h"
#include "filesafety/KeptCopyLook.h"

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

    /// Asks about `copy`, which the look at the file at `path` found before the file is read;
    /// what the answer retires goes to `retired`. `waiting` is called while Put Back waits for
    /// another window or program that is saving the file.
    static void Offer(wxWindow* parent, const FilePath& path, KeptCopy& copy,
                      CopiesToRetire& retired, const FileLock::Observer& waiting = {});

    /// Tells the user that the worksheet at `path` was not saved: the kept copies `held`, which
    /// may be its own, are held by another program, and are shown before the file is replaced.
    /// Names each copy, the program that holds it, and what to close.
    static void TellStillHeld(wxWindow* parent, const FilePath& path,
                              const std::vector<KeptCopyLook::Held>& held);
    /// The words of that message.
    static wxString StillHeldMessage(const FilePath& path,
                                     const std::vector<KeptCopyLook::Held>& held);
};

} // namespace vellomy
