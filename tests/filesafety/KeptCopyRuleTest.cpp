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
constexpr std::optional<bool> Uncompared = std::nullopt;
constexpr std::optional<bool> AVersion = true;
constexpr std::optional<bool> NoVersion = false;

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
    case Answer::Later:
        return "later";
    case Answer::CompareFile:
        return "compare the file";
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
        std::optional<bool> fileWhole;
        std::optional<Relation> relation;
        std::optional<bool> reads;
        Answer answer;
        bool mayReadCopy = true;
    } cases[] = {
        // Found out in order of cost: the file's sum, the file's blocks, the reader, the copy.
        {"not compared yet", Who::Open, Copy::Unread, Uncompared, std::nullopt, Unasked,
         Answer::CompareFile},
        {"no version, not judged yet", Who::Open, Copy::Unread, NoVersion, std::nullopt, Unasked,
         Answer::JudgeFile},
        {"cut, its copy not read", Who::Open, Copy::Unread, NoVersion, Relation::Cut, Unasked,
         Answer::CheckCopy},
        {"someone's file, the copy not read", Who::Open, Copy::Unread, NoVersion, Relation::Other,
         Unasked, Answer::AskReader},
        {"torn, the reader not asked", Who::Open, Copy::Whole, NoVersion, Relation::Torn, Unasked,
         Answer::AskReader},
        // What cannot be read at once, or is no copy of this user's, stays, whatever else.
        {"held by a running save, the file whole", Who::Open, Copy::Held, AVersion, Relation::Whole,
         Unasked, Answer::Keep},
        {"held by a running save, at a save", Who::Save, Copy::Held, Uncompared, std::nullopt,
         Unasked, Answer::Keep},
        // A copy another program holds is not read; its record tells whether the file needs it.
        {"held under a lease, not compared yet", Who::Open, Copy::Leased, Uncompared, std::nullopt,
         Unasked, Answer::CompareFile},
        {"held under a lease, the file whole", Who::Open, Copy::Leased, AVersion, std::nullopt,
         Unasked, Answer::Retire},
        {"held under a lease, the file whole, at a save", Who::Save, Copy::Leased, AVersion,
         std::nullopt, Unasked, Answer::Retire},
        {"held under a lease, no version", Who::Open, Copy::Leased, NoVersion, std::nullopt,
         Unasked, Answer::Keep},
        {"a pipe for a copy, the file whole", Who::Save, Copy::Foreign, AVersion, Relation::Whole,
         Unasked, Answer::Keep},
        {"the file could not be read", Who::Save, Copy::Unread, NoVersion, Relation::Unread,
         Unasked, Answer::Keep},
        // A record of nothing goes; a whole file needs no copy.
        {"the copy gone", Who::Open, Copy::Gone, Uncompared, std::nullopt, Unasked, Answer::Retire},
        {"whole, at an open", Who::Open, Copy::Unread, AVersion, std::nullopt, Unasked,
         Answer::Retire},
        {"whole, at a save", Who::Save, Copy::Unread, AVersion, std::nullopt, Unasked,
         Answer::Retire},
        {"whole, the copy not whole", Who::Open, Copy::NotWhole, AVersion, std::nullopt, Unasked,
         Answer::Retire},
        // A cut is offered when its copy is whole; a copy that is not stays, never offered, and
        // a copy known not whole needs nothing more found out.
        {"cut", Who::Open, Copy::Whole, NoVersion, Relation::Cut, Unasked, Answer::Offer},
        {"cut, at a save: it stands behind the file", Who::Save, Copy::Whole, NoVersion,
         Relation::Cut, Unasked, Answer::Offer},
        {"cut, the copy not whole", Who::Open, Copy::NotWhole, NoVersion, Relation::Cut, Unasked,
         Answer::Keep},
        {"no version, the copy noted not whole", Who::Save, Copy::NotWhole, NoVersion, std::nullopt,
         Unasked, Answer::Keep},
        // Torn by a crash: the save's own file, offered whether it reads or not, never retired
        // by a save.
        {"torn, still reads", Who::Open, Copy::Whole, NoVersion, Relation::Torn, Reads,
         Answer::Offer},
        {"torn, no longer reads", Who::Open, Copy::Unread, NoVersion, Relation::Torn, NoLongerReads,
         Answer::CheckCopy},
        {"torn, at a save", Who::Save, Copy::Whole, NoVersion, Relation::Torn, Unasked,
         Answer::Keep},
        // Someone else's writing: offered only where the file no longer reads; nothing tells
        // that the user's worksheet is not in the copy, so neither a save over the file nor
        // anything else deletes it.
        {"someone's worksheet", Who::Open, Copy::Unread, NoVersion, Relation::Other, Reads,
         Answer::Keep},
        {"someone's, no longer reads", Who::Open, Copy::Whole, NoVersion, Relation::Other,
         NoLongerReads, Answer::Offer},
        {"someone's, at a save", Who::Save, Copy::Unread, NoVersion, Relation::Other, Unasked,
         Answer::Keep},
        // What a record of an earlier form cannot tell, it keeps.
        {"torn or someone's, reads", Who::Open, Copy::Unread, NoVersion, Relation::TornOrOther,
         Reads, Answer::Keep},
        {"torn or someone's, no longer reads", Who::Open, Copy::Whole, NoVersion,
         Relation::TornOrOther, NoLongerReads, Answer::Offer},
        {"torn or someone's, at a save", Who::Save, Copy::Unread, NoVersion, Relation::TornOrOther,
         Unasked, Answer::Keep},
        {"a record without block sums", Who::Open, Copy::Unread, NoVersion, Relation::Untold,
         Unasked, Answer::Keep},
        // An open's first look reads no copy that no note tells whole or not: it stays, and what
        // becomes of it is found out later; a whole file is still no cause to read it.
        {"the first look, no version, the copy not noted", Who::Open, Copy::Unread, NoVersion,
         std::nullopt, Unasked, Answer::Later, false},
        {"the first look, cut, the copy not noted", Who::Open, Copy::Unread, NoVersion,
         Relation::Cut, Unasked, Answer::Later, false},
        {"the first look, the copy noted whole", Who::Open, Copy::Whole, NoVersion, std::nullopt,
         Unasked, Answer::JudgeFile, false},
        {"the first look, cut, the copy noted whole", Who::Open, Copy::Whole, NoVersion,
         Relation::Cut, Unasked, Answer::Offer, false},
        {"the first look, whole", Who::Open, Copy::Unread, AVersion, std::nullopt, Unasked,
         Answer::Retire, false},
        // Another file had the path: its file may still be under another name, whatever the
        // file here holds.
        {"another file here", Who::Open, Copy::Unread, Uncompared, Relation::OtherFile, Unasked,
         Answer::Keep},
        {"another file here, at a save", Who::Save, Copy::Unread, Uncompared, Relation::OtherFile,
         Unasked, Answer::Keep},
    };
    for (const auto& c : cases)
    {
        Rule::Found found;
        found.who = c.who;
        found.copy = c.copy;
        found.fileWhole = c.fileWhole;
        found.relation = c.relation;
        found.reads = c.reads;
        found.mayReadCopy = c.mayReadCopy;
        EXPECT_STREQ(NameOf(Rule::Decide(found)), NameOf(c.answer)) << c.what;
    }
}

} // namespace
} // namespace vellomy
