// The one rule of what becomes of a kept copy: a table of what a look can find, and the answer.
// Nothing is retired that may be the one whole copy of a worksheet unless the file is whole, the
// copy is not, or someone else's worksheet has stood in its place for long; what a look cannot
// judge stays; a save never takes away the copy of a file that a crash tore.
#include "filesafety/KeptCopyRule.h"

#include <gtest/gtest.h>

#include <string>

namespace vellomy
{
namespace
{

using Rule = KeptCopyRule;
using Answer = Rule::Answer;
using Copy = Rule::Copy;
using Relation = Rule::Relation;
using Who = Rule::Who;

constexpr std::optional<bool> Unasked = std::nullopt;
constexpr std::optional<bool> Reads = true;
constexpr std::optional<bool> NoLongerReads = false;

const char* NameOf(Answer answer)
{
    switch (answer)
    {
    case Answer::Offer:
        return "offer";
    case Answer::Retire:
        return "retire";
    case Answer::Keep:
        return "keep";
    case Answer::JudgeFile:
        return "judge the file";
    case Answer::AskReader:
        return "ask the reader";
    case Answer::CheckCopy:
        return "check the copy";
    }
    return "?";
}

TEST(KeptCopyRuleTest, EachFindingHasOneAnswer)
{
    const struct
    {
        const char* what;
        Who who;
        Copy copy;
        std::optional<Relation> relation;
        std::optional<bool> reads;
        bool stale;
        bool oneName;
        Answer answer;
    } cases[] = {
        // Found out in order of cost: the file, the reader, the copy.
        {"not judged yet", Who::Open, Copy::Unread, std::nullopt, Unasked, false, true,
         Answer::JudgeFile},
        {"cut, its copy not read", Who::Open, Copy::Unread, Relation::Cut, Unasked, false, true,
         Answer::CheckCopy},
        {"someone's file, the copy not read", Who::Open, Copy::Unread, Relation::Other, Unasked,
         true, true, Answer::AskReader},
        {"torn, the reader not asked", Who::Open, Copy::Whole, Relation::Torn, Unasked, false, true,
         Answer::AskReader},
        // What cannot be read at once, or is no copy of this user's, stays, whatever else.
        {"held by a running save, the file whole", Who::Open, Copy::Held, Relation::Whole, Unasked,
         true, true, Answer::Keep},
        {"held under a lease, at a save", Who::Save, Copy::Held, std::nullopt, Unasked, true, true,
         Answer::Keep},
        {"a pipe for a copy, the file whole", Who::Save, Copy::Foreign, Relation::Whole, Unasked,
         true, true, Answer::Keep},
        {"the file could not be read", Who::Save, Copy::Unread, Relation::Unread, Unasked, true,
         true, Answer::Keep},
        // A record of nothing goes; a whole file needs no copy.
        {"the copy gone", Who::Open, Copy::Gone, std::nullopt, Unasked, false, false,
         Answer::Retire},
        {"whole, at an open", Who::Open, Copy::Unread, Relation::Whole, Unasked, false, false,
         Answer::Retire},
        {"whole, at a save", Who::Save, Copy::Unread, Relation::Whole, Unasked, false, false,
         Answer::Retire},
        // A cut is offered when its copy is whole; a copy that is not goes once stale.
        {"cut", Who::Open, Copy::Whole, Relation::Cut, Unasked, true, true, Answer::Offer},
        {"cut, at a save: it stands behind the file", Who::Save, Copy::Whole, Relation::Cut,
         Unasked, false, true, Answer::Offer},
        {"cut, the copy not whole", Who::Open, Copy::NotWhole, Relation::Cut, Unasked, false, true,
         Answer::Keep},
        {"cut, the copy not whole, stale", Who::Save, Copy::NotWhole, Relation::Cut, Unasked, true,
         true, Answer::Retire},
        // Torn by a crash: the save's own file, offered whether it reads or not, never retired
        // by a save or an age.
        {"torn, still reads", Who::Open, Copy::Whole, Relation::Torn, Reads, true, true,
         Answer::Offer},
        {"torn, no longer reads", Who::Open, Copy::Unread, Relation::Torn, NoLongerReads, false,
         true, Answer::CheckCopy},
        {"torn, at a save", Who::Save, Copy::Whole, Relation::Torn, Unasked, true, true,
         Answer::Keep},
        {"torn, the copy not whole", Who::Open, Copy::NotWhole, Relation::Torn, Reads, false, true,
         Answer::Keep},
        // Someone else's writing: offered only where the file no longer reads; theirs once
        // stale; gone once a save over it is done.
        {"someone's worksheet", Who::Open, Copy::Unread, Relation::Other, Reads, false, true,
         Answer::Keep},
        {"someone's worksheet, stale", Who::Open, Copy::Unread, Relation::Other, Reads, true, true,
         Answer::Retire},
        {"someone's, no longer reads", Who::Open, Copy::Whole, Relation::Other, NoLongerReads, true,
         true, Answer::Offer},
        {"someone's, at a save", Who::Save, Copy::Unread, Relation::Other, Unasked, false, true,
         Answer::Retire},
        // What a record of an earlier form cannot tell, it keeps.
        {"torn or someone's, reads, stale", Who::Open, Copy::Unread, Relation::TornOrOther, Reads,
         true, true, Answer::Keep},
        {"torn or someone's, no longer reads", Who::Open, Copy::Whole, Relation::TornOrOther,
         NoLongerReads, true, true, Answer::Offer},
        {"torn or someone's, at a save", Who::Save, Copy::Unread, Relation::TornOrOther, Unasked,
         true, true, Answer::Keep},
        {"a record without block sums", Who::Open, Copy::Unread, Relation::Untold, Unasked, true,
         true, Answer::Keep},
        {"a record without block sums, at a save", Who::Save, Copy::Whole, Relation::Untold,
         Unasked, true, true, Answer::Keep},
        // Another file had the path: it may still be under another name.
        {"another file here, one name, stale", Who::Open, Copy::Unread, Relation::OtherFile,
         Unasked, true, true, Answer::Retire},
        {"another file here, one name", Who::Save, Copy::Unread, Relation::OtherFile, Unasked,
         false, true, Answer::Keep},
        {"another file here, several names, stale", Who::Open, Copy::Unread, Relation::OtherFile,
         Unasked, true, false, Answer::Keep},
    };
    for (const auto& c : cases)
    {
        Rule::Found found;
        found.who = c.who;
        found.copy = c.copy;
        found.relation = c.relation;
        found.reads = c.reads;
        found.stale = c.stale;
        found.oneName = c.oneName;
        EXPECT_STREQ(NameOf(Rule::Decide(found)), NameOf(c.answer)) << c.what;
    }
}

} // namespace
} // namespace vellomy
