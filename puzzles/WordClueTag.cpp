#include "puzzles/WordClueTag.h"

#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"

namespace vellomy
{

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
    words.emplace(Utility::UnescapeText(bytes.substr(0, split)), clue);
}

} // namespace vellomy
