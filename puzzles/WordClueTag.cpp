#include "puzzles/WordClueTag.h"

#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"
#include "puzzles/WordListKvwl.h"
#include "puzzles/WordListRows.h"

namespace vellomy
{

static_assert(WordListKvwl::MaxWordLength <= WordListRows::MaxWordLength,
              "the word lists take words of at most WordListRows::MaxWordLength");
static_assert(Utility::MaxEscapedCharBytes *
                          (WordListRows::MaxWordLength + WordClueTag::MaxClueLength) +
                      1 <=
                  Utility::MaxTextBytes,
              "the longest word and clue stored read back");

void WordClueTag::Write(TagWriter& out, const WordList& words)
{
    for (const auto& [word, clue] : words)
        out.WriteTag("wordclue", Utility::EscapeText(word) + Separator + Utility::EscapeText(clue));
}

void WordClueTag::Read(TagReader& in, WordList& words)
{
    const std::string bytes = Utility::GetTagBytes(in, Utility::MaxTextBytes);
    const size_t split = bytes.find(Separator);
    const wxString clue =
        split == std::string::npos ? wxString() : Utility::UnescapeText(bytes.substr(split + 1));
    const wxString word = Utility::UnescapeText(bytes.substr(0, split));
    if (words.emplace(word, clue).second)
        Utility::KeepEntry(in, word, clue);
}

} // namespace vellomy
