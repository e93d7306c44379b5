#pragma once
// The one rule of what becomes of a kept copy that a look finds: offered, retired or kept.
#include <optional>

namespace vellomy
{

/// Decides, from what a look found of a kept copy and its record, whether the copy is offered
/// to the user, retired (deleted, with its record) or kept as it is; or, where that depends on
/// more than was found, what the look finds out next, the cheapest first. Besides this rule, only
/// the user's own answer (Put Back, Keep Aside of the same copy) and a save's retiring of the
/// copy it made itself delete a copy that has a record.
///
/// A copy that may still be the one whole copy of a worksheet is never retired unless the user
/// was told of it or chose: only when its file is whole again, when it is no longer whole itself
/// (once StaleAge has passed), when someone else's worksheet stands in its file's place (at an
/// open once StaleAge has passed; at a save, once the user's save over it is done), or when its
/// file is gone from its path. What a look could not judge stays.
class KeptCopyRule
{
public:
    KeptCopyRule() = delete;

    /// What the file at the record's path is against the record.
    enum class Relation
    {
        Whole,       // it holds what it held before the save, or what the save meant to write
        Cut,         // what a cut of that save leaves: every block new or old
        Torn,        // what a cut and a crash of the system leave: blocks of zeros, or a page
                     // torn at a sector between two of the new, the old and zeros, besides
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
        Held,     // not to be read at once: a running save or Put Back holds it, or another
                  // process a lease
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
        std::optional<Relation> relation; // none until the file is judged against the record
        std::optional<bool> reads;        // whether the file reads as a worksheet, once asked
        bool stale = false;               // the record was placed StaleAge ago or earlier
        bool oneName = false;             // the record's file had one name when it was kept
    };

    enum class Answer
    {
        Offer,  // an open asks the user; for a save, the copy stands behind the cut file
        Retire, // at once at an open; a save retires it once it is done
        Keep,
        JudgeFile, // find the file's relation to the record
        AskReader, // find whether the file reads as a worksheet (an open only)
        CheckCopy, // find whether the copy is whole
    };

    static Answer Decide(const Found& found);

private:
    /// What becomes of a copy that would be offered: it is checked whole first.
    static Answer OfferedIfWhole(const Found& found);
};

} // namespace vellomy
