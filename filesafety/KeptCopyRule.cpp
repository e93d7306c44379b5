#include "filesafety/KeptCopyRule.h"

namespace vellomy
{

KeptCopyRule::Answer KeptCopyRule::Decide(const Found& found)
{
    // What a save or a Put Back holds, or is no copy of this user's, is not judged: it stays.
    if (found.copy == Copy::Held || found.copy == Copy::Foreign)
        return Answer::Keep;
    if (found.copy == Copy::Gone)
        return Answer::Retire; // a record of nothing
    // Its file may still be under another name, where a look will find it.
    if (found.relation == Relation::OtherFile)
        return Answer::Keep;
    if (!found.fileWhole)
        return Answer::CompareFile;
    // A whole file needs no copy, whoever holds it.
    if (*found.fileWhole)
        return Answer::Retire;
    // Never offered, and never deleted on a guess: nothing else need be found out.
    if (found.copy == Copy::NotWhole || found.copy == Copy::Leased)
        return Answer::Keep;
    // Offered only where the copy is whole: a look that may not read it leaves it for later.
    if (found.copy == Copy::Unread && !found.mayReadCopy)
        return Answer::Later;
    if (!found.relation)
        return Answer::JudgeFile;
    switch (*found.relation)
    {
    case Relation::Whole:
        return Answer::Retire;
    case Relation::Cut:
        return OfferedIfWhole(found);
    case Relation::Torn:
    case Relation::TornOrOther:
    case Relation::Other:
        // A save never judges what it writes over for the user: what it keeps, it keeps.
        if (found.who == Who::Save)
            return Answer::Keep;
        // The reader tells a torn file's words, and whether someone else's file is a worksheet.
        if (!found.reads)
            return Answer::AskReader;
        if (*found.relation == Relation::Torn || !*found.reads)
            return OfferedIfWhole(found);
        return Answer::Keep;
    case Relation::OtherFile:
    case Relation::Untold:
    case Relation::Unread:
        break;
    }
    return Answer::Keep;
}

KeptCopyRule::Answer KeptCopyRule::OfferedIfWhole(const Found& found)
{
    switch (found.copy)
    {
    case Copy::Unread:
        return Answer::CheckCopy;
    case Copy::Whole:
        return Answer::Offer;
    default:
        return Answer::Keep; // never offered, and never deleted on a guess
    }
}

} // namespace vellomy
