// The benchmarks that the entry point's own tests run: one that measures and one that reports an
// error, which must fail its run.
#include <benchmark/benchmark.h>

namespace
{

void BM_Measures(benchmark::State& state)
{
    int sum = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sum += 1);
}
BENCHMARK(BM_Measures);

void BM_ReportsAnError(benchmark::State& state)
{
    state.SkipWithError("the thing to measure is missing");
    for (auto _ : state)
    {
    }
}
BENCHMARK(BM_ReportsAnError);

} // namespace
