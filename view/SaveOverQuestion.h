#pragma once
// The question before a save writes over what the user did not agree to replace, and the save
// that puts it.
#include "filesafety/FileStamp.h"
#include "filesafety/SaveChoice.h"

#include <wx/string.h>

#include <functional>

class WXDLLIMPEXP_FWD_CORE wxWindow;

namespace vellomy
{

/// Saves a file only over what the user agreed to replace at its name (ExpectedFile). Where the
/// save finds anything else there, it asks first, and Yes agrees to exactly the file that stands
/// there as the question is put: one that comes or changes while the user reads is asked about
/// again. What is no file (a folder, a pipe) is not asked about: the save says what it is.
class SaveOverQuestion
{
public:
    /// Writes the file only while it is as `expected`: true when written. False with `conflict`
    /// None when it failed (the writer has told the user why), or with how the file differed
    /// when that stopped it: then nothing was written.
    using Write = std::function<bool(const ExpectedFile& expected, FileStamp::Change& conflict)>;

    /// For the file that the window opened or last saved (Save). `keep` says what the user can
    /// do after No ("File > Save As can then save this document somewhere else").
    static SaveOverQuestion SinceOpenedOrSaved(const wxString& keep);
    /// For a name chosen in the dialog titled `dialog`: a file there that the user was not shown
    /// was saved by another window or program.
    static SaveOverQuestion SinceChosenIn(const wxString& dialog, const wxString& keep);

    /// Writes `path` through `write` over what stands there while that is `expected`, asking
    /// first about anything else. True when written; false when the user answered No or the
    /// write failed.
    bool Save(wxWindow* parent, const FilePath& path, ExpectedFile expected,
              const Write& write) const;
    /// Save at the name chosen in a dialog, over what the user agreed to replace there.
    bool Save(wxWindow* parent, const SaveChoice& choice, const Write& write) const
    {
        return Save(parent, choice.Path(), choice.Expected(), write);
    }

    /// The question about the file at `path` found as `change` says; through a symbolic link it
    /// names the file that will be written, and the link.
    wxString Text(const FilePath& path, FileStamp::Change change) const;

private:
    SaveOverQuestion(const wxString& since, bool chosen, const wxString& keep)
        : m_since(since), m_chosen(chosen), m_keep(keep)
    {
    }

    wxString m_since; // "after it was ..."
    bool m_chosen;    // in a dialog: whatever else stands there was saved by another
    wxString m_keep;
};

} // namespace vellomy
