#include "filesafety/KeptCopyRule.h"

namespace vellomy
{

KeptCopyRule::Answer KeptCopyRule::Decide(const Found& found)
{
    // What cannot be read at once, or is no copy of this user's, is not judged: it stays.
    if (found.copy == Copy::Held || found.copy == Copy::Foreign)
        return Answer::Keep;
    if (found.copy == Copy::Gone)
        return Answer::Retire; // a record of nothing
    if (!found.relation)
        return Answer::JudgeFile;
    const bool atOpen = found.who == Who::Open;
    switch (*found.relation)
    {
    case Relation::Whole:
        return Answer::Retire;
    case Relation::Cut:
        return OfferedIfWhole(found);
    case Relation::Torn:
        // The save's own file, damaged: the user is asked, whether it reads or not (the reader
        // tells the words); no save takes it away while the file stands so.
        if (!atOpen)
            return Answer::Keep;
        return found.reads ? OfferedIfWhole(found) : Answer::AskReader;
    case Relation::TornOrOther:
    case Relation::Other:
    {
        const bool other = *found.relation == Relation::Other;
        // The user saves over someone else's worksheet; what the record cannot tell, it keeps.
        if (!atOpen)
            return other ? Answer::Retire : Answer::Keep;
        if (!found.reads)
            return Answer::AskReader;
        if (!*found.reads)
            return OfferedIfWhole(found);
        // Someone's worksheet: theirs once StaleAge has passed.
        return other && found.stale ? Answer::Retire : Answer::Keep;
    }
    case Relation::OtherFile:
        // Its file may still be under another name, where a look will find it: a file of one
        // name, replaced here, goes once none was opened for long.
        return found.oneName && found.stale ? Answer::Retire : Answer::Keep;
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
        // Never offered; once StaleAge has passed, no save will make it whole.
        return found.stale ? Answer::Retire : Answer::Keep;
    }
}

} // namespace vellomy
