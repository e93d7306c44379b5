// The one rule of what becomes of a kept copy: a table of what a look can find, and the answer.
// Nothing is retired that may be the one whole copy of a worksheet unless the file is whole:
// neither an age, nor a save over the file, nor another file at its path deletes it; what a look
// cannot judge stays; a copy that is not whole is never offered.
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
        Answer answer;
    } cases[] = {
        // Found out in order of cost: the file, the reader, the copy.
        {"not judged yet", Who::Open, Copy::Unread, std::nullopt, Unasked, Answer::JudgeFile},
        {"cut, its copy not read", Who::Open, Copy::Unread, Relation::Cut, Unasked,
         Answer::CheckCopy},
        {"someone's file, the copy not read", Who::Open, Copy::Unread, Relation::Other, Unasked,
         Answer::AskReader},
        {"torn, the reader not asked", Who::Open, Copy::Whole, Relation::Torn, Unasked,
         Answer::AskReader},
        // What cannot be read at once, or is no copy of this user's, stays, whatever else.
        {"held by a running save, the file whole", Who::Open, Copy::Held, Relation::Whole, Unasked,
         Answer::Keep},
        {"held under a lease, at a save", Who::Save, Copy::Held, std::nullopt, Unasked,
         Answer::Keep},
        {"a pipe for a copy, the file whole", Who::Save, Copy::Foreign, Relation::Whole, Unasked,
         Answer::Keep},
        {"the file could not be read", Who::Save, Copy::Unread, Relation::Unread, Unasked,
         Answer::Keep},
        // A record of nothing goes; a whole file needs no copy.
        {"the copy gone", Who::Open, Copy::Gone, std::nullopt, Unasked, Answer::Retire},
        {"whole, at an open", Who::Open, Copy::Unread, Relation::Whole, Unasked, Answer::Retire},
        {"whole, at a save", Who::Save, Copy::Unread, Relation::Whole, Unasked, Answer::Retire},
        // A cut is offered when its copy is whole; a copy that is not stays, never offered.
        {"cut", Who::Open, Copy::Whole, Relation::Cut, Unasked, Answer::Offer},
        {"cut, at a save: it stands behind the file", Who::Save, Copy::Whole, Relation::Cut,
         Unasked, Answer::Offer},
        {"cut, the copy not whole", Who::Open, Copy::NotWhole, Relation::Cut, Unasked,
         Answer::Keep},
        {"cut, the copy not whole, at a save", Who::Save, Copy::NotWhole, Relation::Cut, Unasked,
         Answer::Keep},
        // Torn by a crash: the save's own file, offered whether it reads or not, never retired
        // by a save.
        {"torn, still reads", Who::Open, Copy::Whole, Relation::Torn, Reads, Answer::Offer},
        {"torn, no longer reads", Who::Open, Copy::Unread, Relation::Torn, NoLongerReads,
         Answer::CheckCopy},
        {"torn, at a save", Who::Save, Copy::Whole, Relation::Torn, Unasked, Answer::Keep},
        {"torn, the copy not whole", Who::Open, Copy::NotWhole, Relation::Torn, Reads,
         Answer::Keep},
        // Someone else's writing: offered only where the file no longer reads; nothing tells
        // that the user's worksheet is not in the copy, so neither a save over the file nor
        // anything else deletes it.
        {"someone's worksheet", Who::Open, Copy::Unread, Relation::Other, Reads, Answer::Keep},
        {"someone's, no longer reads", Who::Open, Copy::Whole, Relation::Other, NoLongerReads,
         Answer::Offer},
        {"someone's, at a save", Who::Save, Copy::Unread, Relation::Other, Unasked, Answer::Keep},
        // What a record of an earlier form cannot tell, it keeps.
        {"torn or someone's, reads", Who::Open, Copy::Unread, Relation::TornOrOther, Reads,
         Answer::Keep},
        {"torn or someone's, no longer reads", Who::Open, Copy::Whole, Relation::TornOrOther,
         NoLongerReads, Answer::Offer},
        {"torn or someone's, at a save", Who::Save, Copy::Unread, Relation::TornOrOther, Unasked,
         Answer::Keep},
        {"a record without block sums", Who::Open, Copy::Unread, Relation::Untold, Unasked,
         Answer::Keep},
        {"a record without block sums, at a save", Who::Save, Copy::Whole, Relation::Untold,
         Unasked, Answer::Keep},
        // Another file had the path: its file may still be under another name.
        {"another file here", Who::Open, Copy::Unread, Relation::OtherFile, Unasked, Answer::Keep},
        {"another file here, at a save", Who::Save, Copy::Unread, Relation::OtherFile, Unasked,
         Answer::Keep},
    };
    for (const auto& c : cases)
    {
        Rule::Found found;
        found.who = c.who;
        found.copy = c.copy;
        found.relation = c.relation;
        found.reads = c.reads;
        EXPECT_STREQ(NameOf(Rule::Decide(found)), NameOf(c.answer)) << c.what;
    }
}

} // namespace
} // namespace vellomy
