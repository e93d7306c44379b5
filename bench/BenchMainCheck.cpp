// The benchmarks that the entry point's own tests run: one that measures, one that reports an
// error, which must fail its run, and one that reports a step past its budget by less than the
// noise of a machine, which fails only a run that judges budgets, and one past it by more, which
// fails every run.
#include "bench/StepJudgment.h"

#include <benchmark/benchmark.h>

namespace vellomy
{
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

void BM_OverItsBudget(benchmark::State& state)
{
    for (auto _ : state)
    {
    }
    bench::Report(state, "", {{"step_ms", {3000, 0, 550}, 500}});
}
BENCHMARK(BM_OverItsBudget);

void BM_FarOverItsBudget(benchmark::State& state)
{
    for (auto _ : state)
    {
    }
    bench::Report(state, "", {{"step_ms", {3000, 0, 3000}, 500}});
}
BENCHMARK(BM_FarOverItsBudget);

} // namespace
} // namespace vellomy
