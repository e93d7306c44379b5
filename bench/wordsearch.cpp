// Word search generation for word lists of 15 and 40 words, in the full 30 x 30 square and in a
// small painted shape.
#include "wordsearch/WordSearch.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace
{

using vellomy::WordList;
using vellomy::WordSearch;

const char* const WordPool[] = {
    "apple",     "banana",    "cherry",  "date",      "elderberry", "fig",      "grape",
    "kiwi",      "lemon",     "mango",   "nectarine", "olive",      "papaya",   "quince",
    "raisin",    "plum",      "peach",   "pear",      "lime",       "melon",    "guava",
    "apricot",   "currant",   "damson",  "medlar",    "orange",     "pomelo",   "rhubarb",
    "satsuma",   "tangerine", "walnut",  "almond",    "cashew",     "hazelnut", "pecan",
    "pistachio", "chestnut",  "coconut", "lychee",    "mulberry"};

std::vector<bool> FullSquare()
{
    return std::vector<bool>(900, true);
}

// A 12 x 12 square in the middle of the grid: 144 cells.
std::vector<bool> SmallShape()
{
    std::vector<bool> mask(900, false);
    for (int y = 9; y < 21; ++y)
        for (int x = 9; x < 21; ++x)
            mask[y * 30 + x] = true;
    return mask;
}

// One generation: new grid, shuffle, placement of every word, fill and crop.
void Generate(benchmark::State& state, std::vector<bool> mask)
{
    WordList words;
    for (int i = 0; i < state.range(0); ++i)
        words[WordPool[i]] = "";
    std::srand(1);
    WordSearch puzzle(words, 30, 30, true, true, mask);
    size_t unplaced = 0;
    for (auto _ : state)
    {
        puzzle.Regenerate();
        unplaced += puzzle.GetUnplacedWords().size();
    }
    state.counters["unplaced/run"] =
        benchmark::Counter(static_cast<double>(unplaced), benchmark::Counter::kAvgIterations);
}

void BM_FullSquare(benchmark::State& state)
{
    Generate(state, FullSquare());
}
void BM_SmallShape(benchmark::State& state)
{
    Generate(state, SmallShape());
}

} // namespace

BENCHMARK(BM_FullSquare)->Arg(15)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallShape)->Arg(15)->Arg(40)->Unit(benchmark::kMicrosecond);
