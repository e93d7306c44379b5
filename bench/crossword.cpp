// Crossword building on fixed word lists, seeded, without windows.
#include "puzzles/CrosswordGenerator.h"
#include "puzzles/CrosswordReporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

using vellomy::WordList;

// Sixty everyday words without the letters Q, X and Z.
const char* const Words[] = {
    "ANCHOR", "BALLOON",  "CASTLE",  "DRAGON", "EMERALD", "FALCON",  "GARDEN", "HARBOUR", "ISLAND",
    "JUNGLE", "KETTLE",   "LANTERN", "MEADOW", "NEEDLE",  "ORCHARD", "PEPPER", "RIBBON",  "SADDLE",
    "TIMBER", "UMBRELLA", "VELVET",  "WALNUT", "YONDER",  "APPLE",   "BREAD",  "CLOUD",   "DANCE",
    "EAGLE",  "FROST",    "GRAPE",   "HONEY",  "IVORY",   "JOKER",   "KNIFE",  "LEMON",   "MANGO",
    "NIGHT",  "OCEAN",    "PIANO",   "RIVER",  "STONE",   "TIGER",   "UNCLE",  "VIOLA",   "WHEAT",
    "YACHT",  "ACORN",    "BRICK",   "CANDLE", "DESERT",  "ENGINE",  "FOREST", "GOBLIN",  "HAMMER",
    "INSECT", "JACKET",   "KITTEN",  "LADDER", "MIRROR",  "NAPKIN",
};

WordList FirstWords(int count)
{
    WordList list;
    for (int i = 0; i < count; ++i)
        list.emplace(Words[i], "clue");
    return list;
}

void Build(benchmark::State& state, const WordList& list,
           vellomy::CrosswordGrid::Search search = vellomy::CrosswordGrid::Search::NearLetters)
{
    vellomy::CrosswordReporter silent;
    for (auto _ : state)
    {
        std::srand(1);
        vellomy::CrosswordGenerator generator;
        generator.SetSearch(search);
        generator.SetWordList(list);
        auto result = generator.Generate(0, true, silent);
        benchmark::DoNotOptimize(result.grid);
        state.counters["attempts"] = generator.GetAttemptsMade();
    }
}

void BM_Crossword(benchmark::State& state)
{
    Build(state, FirstWords(int(state.range(0))));
}
BENCHMARK(BM_Crossword)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

// The same with every cell valued and every word of a failed attempt laid: the reference that the
// search near placed letters must match, for comparison.
void BM_CrosswordEveryCell(benchmark::State& state)
{
    Build(state, FirstWords(int(state.range(0))), vellomy::CrosswordGrid::Search::EveryCell);
}
BENCHMARK(BM_CrosswordEveryCell)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

// Ordinary words and a pair that shares letters only with itself: every attempt fails, so
// building runs all 100 × n + 500 attempts and gives up.
void BM_CrosswordNeverPlaced(benchmark::State& state)
{
    WordList list = FirstWords(int(state.range(0)));
    list.emplace("XQX", "clue");
    list.emplace("ZQZ", "clue");
    Build(state, list);
}
BENCHMARK(BM_CrosswordNeverPlaced)->Arg(30)->Arg(58)->Unit(benchmark::kMillisecond);

} // namespace
