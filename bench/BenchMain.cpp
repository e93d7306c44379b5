// Entry point of the benchmark programs: starts the toolkit so that drawing works, and ends with
// a failure when a benchmark reported an error or nothing was measured, so that a broken
// benchmark fails its test. With --judge-budgets it also fails a row that reports steps past
// their budgets at all (bench/StepJudgment.h), where the test run allows the noise of a busy
// machine: for a machine set aside for timing.
#include "bench/StepJudgment.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
class BenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

// A toolkit assertion stops the run instead of opening a dialog that nobody answers.
void StopOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    std::fprintf(
        stderr, "toolkit assertion %s failed in %s (%s:%d) %s\n",
        static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(func.utf8_str()),
        static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(msg.utf8_str()));
    std::abort();
}

// Shows the runs as the command line asks and keeps the names of those that reported an error
// (SkipWithError), which the library counts as run, and, when budgets are judged, of those past
// their budgets.
class RunWatch : public benchmark::BenchmarkReporter
{
public:
    explicit RunWatch(bool judgeBudgets)
        : m_display(benchmark::CreateDefaultDisplayReporter()), m_judgeBudgets(judgeBudgets)
    {
    }

    bool ReportContext(const Context& context) override
    {
        m_started = true;
        return m_display->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                m_failed.push_back(run.benchmark_name() + ": " + run.error_message);
            else
                ++m_measured;
            if (!run.error_occurred && m_judgeBudgets && OverBudget(run))
                m_failed.push_back(run.benchmark_name() + ": " + run.report_label);
        }
        m_display->ReportRuns(runs);
    }
    void Finalize() override { m_display->Finalize(); }

    // Runs were started (not only listed).
    bool Started() const { return m_started; }
    int Measured() const { return m_measured; }
    const std::vector<std::string>& Failed() const { return m_failed; }

private:
    static bool OverBudget(const Run& run)
    {
        const auto over = run.counters.find(vellomy::bench::OverBudgetCounter);
        return over != run.counters.end() && over->second.value > 0;
    }

    std::unique_ptr<benchmark::BenchmarkReporter> m_display;
    bool m_judgeBudgets;
    bool m_started = false;
    int m_measured = 0;
    std::vector<std::string> m_failed;
};

// 0 when every matched benchmark measured; otherwise says why not and answers 1.
int Verdict(size_t matched, const RunWatch& watch)
{
    if (matched == 0)
    {
        std::fprintf(stderr, "no benchmark matched, nothing was measured\n");
        return 1;
    }
    for (const std::string& failure : watch.Failed())
        std::fprintf(stderr, "failed: %s\n", failure.c_str());
    if (!watch.Failed().empty())
        return 1;
    if (watch.Started() && watch.Measured() == 0)
    {
        std::fprintf(stderr, "no benchmark reported a run, nothing was measured\n");
        return 1;
    }
    return 0;
}

// Takes `flag` out of the arguments; answers whether it was there.
bool TakeFlag(int& argc, char** argv, const char* flag)
{
    const int before = argc;
    argc = static_cast<int>(std::remove_if(argv + 1, argv + argc,
                                           [flag](const char* argument)
                                           { return std::strcmp(argument, flag) == 0; }) -
                            argv);
    argv[argc] = nullptr;
    return argc != before;
}

} // namespace

int main(int argc, char** argv)
{
    const bool judgeBudgets = TakeFlag(argc, argv, "--judge-budgets");
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "could not start the toolkit (is there a display?)\n");
        return 2;
    }
    wxSetAssertHandler(StopOnAssert);
    RunWatch watch(judgeBudgets);
    const size_t matched = benchmark::RunSpecifiedBenchmarks(&watch);
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return Verdict(matched, watch);
}
