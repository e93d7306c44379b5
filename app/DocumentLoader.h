#pragma once
#include "document/Document.h"
#include "document/QuestionFactory.h"
#include "filesafety/CopiesToRetire.h"
#include "filesafety/FileLock.h"
#include "filesafety/FileStamp.h"
#include "filesafety/KeptCopy.h"
#include "filesafety/KeptCopyLook.h"

#include <wx/file.h>
#include <wx/window.h>

#include <memory>
#include <optional>

namespace vellomy
{

/// Open's reading step: a new document read from a file behind the "Loading" progress window,
/// after what a save cut short left of the file has been offered back.
class DocumentLoader
{
public:
    /// The message of a file that opens but does not read as a document (caption "Error").
    static constexpr const char* InvalidFormatMessage = "Invalid file format";

    /// What the user is told when Load failed for `path`: the reason when the file cannot be
    /// opened (missing, not readable, a folder, no regular file), else InvalidFormatMessage,
    /// followed by where a whole copy of the file is kept when one is (KeptCopy::KeptFor).
    static wxString FailureMessage(const FilePath& path);

    /// Whether an open file reads as a document with objects made by `factory`, which must
    /// outlive the answer: for the look at its kept copies.
    static KeptCopy::ReadsAsWorksheet WorksheetCheck(const QuestionFactory& factory);

    /// The file an open reads, held from before it is read until it has been read.
    struct HeldFile
    {
        wxFile file;
        /// The file as it is read: what a later save compares the file on disk with.
        std::optional<FileStamp> stamp;
        /// The kept copies that may be the file's that the look passed over, another program
        /// holding them (KeptCopyLook::AtOpen): a save of the file looks again first
        /// (LookAgain).
        std::vector<KeptCopyLook::Held> heldCopies;
        /// What the look and a Put Back retired: retired as this goes, unless the window takes
        /// them to retire while it goes on.
        CopiesToRetire retired;
        /// Where the look left kept copies or records for later (KeptCopyLook::Reach::Noted):
        /// the file, to settle them for where the window does not wait; a save of it looks again
        /// first.
        std::optional<KeptCopyLook::Later> later;
    };

    /// Opens the file at `path` into `held` and holds it (FileToRead), so that no save of
    /// another window or program writes it until it has been read; when a save cut short left
    /// the file cut, or no longer opening as a document with objects of `factory`, its kept copy
    /// is offered back first (KeptCopyOffer, over `parent`), also when that save was killed while
    /// the open waited for it, as far as a look of `reach` finds. `waiting` is called while
    /// another save holds the file. False, with the reason in `why` (the system's words), when
    /// it cannot be opened.
    static bool OfferAndHold(wxWindow* parent, const FilePath& path, const QuestionFactory& factory,
                             const FileLock::Observer& waiting, HeldFile& held, wxString& why,
                             KeptCopyLook::Reach reach = KeptCopyLook::Reach::Noted);

    /// Before a save of the file at `path`, which was read while the look at its kept copies
    /// passed over some that may be the file's (HeldFile::heldCopies), or left some for later:
    /// looks again as OfferAndHold does, reading all it must, so that no save replaces a file
    /// whose copy the user was never shown.
    /// False when the file could not be opened; else true, with those it passed over now in
    /// `held` (none once no copy that may be the file's is held) and what it retired added to
    /// `retired`.
    static bool LookAgain(wxWindow* parent, const FilePath& path, const QuestionFactory& factory,
                          const FileLock::Observer& waiting, std::vector<KeptCopyLook::Held>& held,
                          CopiesToRetire& retired);

    /// Reads the file at `path` into a new document, with objects made by `factory`, showing the
    /// application-modal progress window "Loading" over `progressParent` while it reads. Answers
    /// the document, or null when the file is missing or unreadable; then nothing of it is left
    /// (objects made so far and their windows are destroyed). `why` receives the reason.
    /// `waiting` is called while another window or program writing the file holds it.
    static std::unique_ptr<Document> Load(const FilePath& path, const QuestionFactory& factory,
                                          wxWindow* progressParent, wxString* why = nullptr,
                                          const FileLock::Observer& waiting = {});

private:
    /// Opens the file at `path` into `held`, waiting while another save holds it.
    static bool Hold(const FilePath& path, const FileLock::Observer& waiting, HeldFile& held,
                     wxString& why);
};

} // namespace vellomy
