// The small files of the wizards and dialogs: word lists (".csv" and ".kvwl") and word search
// shapes (".wsdesign"), each read as the program reads it and written back.
#include "FuzzTargets.h"

#include "puzzles/TextLines.h"
#include "puzzles/WordListCsv.h"
#include "puzzles/WordListKvwl.h"
#include "puzzles/WordListRows.h"
#include "wordsearch/WordSearchDesign.h"
#include "wordsearch/WordSearchDesignFile.h"

namespace vellomy::fuzz
{

void ReadCsvWordList(const std::string& bytes)
{
    const WordListRows::Loaded loaded = WordListRows::Load(TextLines::Decode(bytes));
    WordListRows::Describe(loaded);
    const WordListRows::Collected collected = WordListRows::Collect(loaded.rows, true);
    WordListRows::DescribeLongRows(collected);
    // The list collected from rows is what the program writes; it must read back as itself.
    const WordListRows::Loaded again =
        WordListRows::Load(TextLines::Decode(WordListCsv::Encode(collected.list)));
    Require(WordListRows::Collect(again.rows, true).list == collected.list,
            "a written word list reads back as itself");
    // So must the rows as saved, every value whole.
    const WordListRows::Loaded saved =
        WordListRows::Load(TextLines::Decode(WordListCsv::EncodeRows(loaded.rows)));
    Require(WordListCsv::EncodeRows(saved.rows) == WordListCsv::EncodeRows(loaded.rows),
            "saved rows read back as themselves");
}

void ReadKvwlWordList(const std::string& bytes)
{
    WordList list;
    for (const wxString& line : TextLines::Decode(bytes).Lines())
    {
        const wxString word = WordListKvwl::ParseWord(line);
        if (WordListKvwl::IsWordText(word))
            list.emplace(word, WordListKvwl::ParseClue(line));
    }
    WordList again;
    for (const wxString& line : TextLines::Decode(WordListKvwl::Encode(list)).Lines())
        if (!line.empty())
            again.emplace(WordListKvwl::ParseWord(line), WordListKvwl::ParseClue(line));
    Require(again.size() == list.size(), "a written word list keeps its words");
}

void ReadWordSearchDesign(const std::string& bytes)
{
    std::vector<bool> boxes(WordSearchDesignFile::Boxes, false);
    WordSearchDesignFile::Decode(bytes, boxes);
    WordSearchDesign::HasEnoughFilled(boxes);
    std::vector<bool> again(WordSearchDesignFile::Boxes, true);
    WordSearchDesignFile::Decode(WordSearchDesignFile::Encode(boxes), again);
    Require(again == boxes, "a written shape reads back as itself");
}

} // namespace vellomy::fuzz
