#pragma once
// The one rule of what becomes of a kept copy that a look finds: offered, retired or kept.
#include <optional>

namespace vellomy
{

/// Decides, from what a look (KeptCopyLook) found of a kept copy and its record, whether the
/// copy is offered to the user, retired (deleted, with its record) or kept as it is; or, where
/// that depends on more than was found, what the look finds out next, the cheapest first:
/// whether the file holds one of the record's versions (the sums in its head), then how it
/// stands against them block by block (the record read whole), whether it reads as a worksheet,
/// and whether the copy is whole (read whole, unless a note says it stood so not whole).
///
/// The policy: a copy is deleted only where the record is sure that the user loses nothing by
/// it, or the user chose. The record tells what the file held before the save that kept the
/// copy and what that save meant to write, so that the file as it stands now is
/// - whole: it holds one of the two. The copy is retired without a question.
/// - cut: every block holds the new or the old contents, at a length a cut leaves. The copy,
///   when it is whole, is offered back: put back over the file or kept aside.
/// - torn: a cut that a crash of the system then tore, every block also zeros or a page whose
///   sectors are each new, old or zeros, or the end of one version followed by zeros, in any
///   order. The save's own file, damaged: offered whether it still reads as a worksheet or not,
///   and no save takes the copy away.
/// - other: anything else; someone else wrote it since, or a crash left what the record cannot
///   explain. Where the file no longer reads as a worksheet, the copy is offered, saying so;
///   where it does, nothing is asked, and the copy stays for the user to find: no age and no
///   save over that file deletes it, since nothing tells that the user's own worksheet is not
///   in it.
/// - of another file: another file has its path now; the record waits, and its copy stays, for
///   a name that still has its file.
/// A copy that is not whole is never offered and stays; a copy that is gone takes its record
/// with it. A record of an earlier form, which cannot tell a cut from someone else's writing, is
/// never offered, and its copy stays. What a look could not read at once (a running save, a
/// lease) or is no file of this user's, it does not judge: it stays; only a copy that another
/// program holds under a lease goes where its file is whole, which needs nothing of it (a look
/// holds the file, so no save of it runs). An open's first look reads no copy that no note tells
/// whole or not, nor the rest of its record: whether such a copy is offered is found out later,
/// where the window does not wait, and it stays meanwhile.
///
/// Besides this rule only the user's answer (Put Back, Keep Aside) and a save's retiring of the
/// copy it made itself, once its own writing is done, delete a copy that has a record; a save
/// that finishes retires, as this rule answers, what its look found before it wrote.
class KeptCopyRule
{
public:
    KeptCopyRule() = delete;

    /// How the file at the record's path stands against the record.
    enum class Relation
    {
        Whole,       // it holds what it held before the save, or what the save meant to write
        Cut,         // every block new or old, at a length a cut leaves
        Torn,        // a cut torn by a crash: blocks of zeros, or pages of new, old and zero
                     // sectors, besides
        TornOrOther, // a block that a record of an earlier form cannot tell: a page torn by a
                     // crash, or someone else's writing
        Other,       // someone else wrote it since
        Untold,      // the record, of an earlier form, can tell only a whole file
        OtherFile,   // the record is of another file that had this path
        Unread,      // the file, or the record past its head, could not be read
    };

    /// The copy as the look found it.
    enum class Copy
    {
        Unread,   // there, not read yet
        Whole,    // what the record says it holds
        NotWhole, // anything else
        Gone,     // nothing under its name
        Held,     // a running save or Put Back holds it
        Leased,   // another process holds it under a lease: not to be read at once
        Foreign,  // no file of this user's
    };

    /// Who looks: an open, before the file is read, or a save, before the file is written.
    enum class Who
    {
        Open,
        Save,
    };

    struct Found
    {
        Who who = Who::Open;
        Copy copy = Copy::Unread;
        std::optional<bool> fileWhole;    // whether the file holds a version, once compared
        std::optional<Relation> relation; // none until the file is judged against the record
        std::optional<bool> reads;        // whether the file reads as a worksheet, once asked
        /// Whether the look may read the copy to find whether it is whole: an open's first look
        /// takes only what the copy's notes tell.
        bool mayReadCopy = true;
    };

    enum class Answer
    {
        Offer,  // an open asks the user; for a save, the copy stands behind the cut file
        Retire, // at once at an open; a save retires it once it is done
        Keep,
        Later,       // kept for now: what becomes of it is found out where no window waits
        CompareFile, // find whether the file holds one of the record's versions
        JudgeFile,   // find the file's relation to the record
        AskReader,   // find whether the file reads as a worksheet (an open only)
        CheckCopy,   // find whether the copy is whole
    };

    static Answer Decide(const Found& found);

private:
    /// What becomes of a copy that would be offered: it is checked whole first.
    static Answer OfferedIfWhole(const Found& found);
};

} // namespace vellomy
