// A save and a Put Back stopped at each of their steps in turn: killed there as a crash would
// end them, or that step failing as a disk fails, once or from then on. After every run the next
// open finds the file whole and offers nothing, or finds it cut and offers a whole copy of what
// it held before the cut save; whatever the user answers then, the file is whole and no older
// than the last save that finished.
#include "SafetyPlace.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace vellomy
{
namespace
{

using test::RunAs;
using test::SafetyPlace;

/// How a run is stopped at its step.
enum class Stop
{
    Kill,          // as a crash of the program or the system
    FailOnce,      // that step fails, and the work goes on
    FailFromThere, // that step and every later one fail, as a disk that has gone
};

const char* NameOf(Stop stop)
{
    switch (stop)
    {
    case Stop::Kill:
        return "killed";
    case Stop::FailOnce:
        return "failed once";
    case Stop::FailFromThere:
        return "failed from there";
    }
    return "?";
}

/// What a run in a child process came to: the steps it took, in order, and how it ended ("" when
/// it was killed).
struct StoppedRun
{
    std::vector<std::string> steps;
    std::string end;
};

/// Runs `work` (which takes the disk steps it is to use) in a child process of the place,
/// stopped at its `at`-th step (counted from 1; 0 never) as `stop` says.
StoppedRun RunStopped(const SafetyPlace& place,
                      const std::function<std::string(const DiskSteps&)>& work, int at = 0,
                      Stop stop = Stop::Kill)
{
    const std::string answer = place.Run(
        [&]
        {
            std::string names;
            int count = 0;
            const DiskSteps steps(
                [&](DiskStep step)
                {
                    ++count;
                    names += NameOf(step);
                    names += ',';
                    if (count == at && stop == Stop::Kill)
                        std::raise(SIGKILL);
                    const bool fails = (stop == Stop::FailOnce && count == at) ||
                                       (stop == Stop::FailFromThere && at > 0 && count >= at);
                    return fails ? EIO : 0;
                });
            const std::string end = work(steps);
            return names + "|" + end;
        });
    StoppedRun run;
    const size_t bar = answer.rfind('|');
    if (bar == std::string::npos)
        return run;
    std::istringstream names(answer.substr(0, bar));
    for (std::string name; std::getline(names, name, ',');)
        run.steps.push_back(name);
    run.end = answer.substr(bar + 1);
    return run;
}

/// Leaves the file cut as a save of `cutter` killed in the middle of writing over it leaves it:
/// once the first piece went over.
void CutByAKilledSave(const SafetyPlace& place, const std::string& cutter)
{
    place.Run(
        [&]
        {
            int over = 0;
            const DiskSteps steps(
                [&](DiskStep step)
                {
                    if (step == DiskStep::WriteOver && ++over == 2)
                        std::raise(SIGKILL);
                    return 0;
                });
            return place.Save(cutter, steps);
        });
}

/// A way the file is, the work stopped in it, and what must hold after.
struct Scenario
{
    const char* what;
    RunAs user;
    /// Whether the document's folder is root's, where the user makes no new files.
    bool rootsFolder;
    /// Makes the file as the run finds it, and answers the whole version before the cut save
    /// (what the file holds, unless an earlier save left it cut).
    std::function<std::string(const SafetyPlace& place)> setUp;
    /// What the run saves; empty: the run puts the offered copy back.
    std::string saved;
};

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.what;
}

const std::string Old = test::Lines("old", 600 * 1024);
const std::string Longer = test::Lines("longer new", 700 * 1024);
const std::string Shorter = test::Lines("shorter", 520 * 1024);
const std::string Cutter = test::Lines("cutting", 640 * 1024);

std::string OwnFile(const SafetyPlace& place)
{
    place.Put(Old, 0640);
    return Old;
}

std::string WithSecondName(const SafetyPlace& place)
{
    place.Put(Old, 0640);
    EXPECT_EQ(::link(place.File().c_str(), place.SecondName().c_str()), 0);
    return Old;
}

std::string CutWithSecondName(const SafetyPlace& place)
{
    WithSecondName(place);
    CutByAKilledSave(place, Cutter);
    EXPECT_NE(place.Bytes(), Old);
    EXPECT_NE(place.Bytes(), Cutter);
    return Old;
}

std::string CutWithOneName(const SafetyPlace& place)
{
    CutWithSecondName(place);
    EXPECT_EQ(::unlink(place.SecondName().c_str()), 0);
    return Old;
}

/// Another user's file (root's) in a shared folder that only owners may rename in.
std::string AnothersInASharedFolder(const SafetyPlace& place)
{
    EXPECT_EQ(::chmod(place.Docs().c_str(), 01777), 0);
    place.PutAs(Old, 0666, 0, 0);
    return Old;
}

/// The user's own file in a folder of root's, where the user may make no new files.
std::string WhereNoNewFiles(const SafetyPlace& place)
{
    place.Put(Old, 0644);
    return Old;
}

/// What the next open finds after the run: nothing offered when the file is whole (the last
/// version saved in full, `saved`, or the one before, `whole`); a whole copy of `whole` when it
/// is cut. Answers whether a copy was offered.
bool CheckTheNextOpen(const SafetyPlace& place, const std::string& whole, const std::string& saved,
                      const std::vector<std::string>& names)
{
    const std::string file = place.Bytes();
    const std::string offered = place.Look();
    const bool isWhole = file == whole || file == saved;
    if (isWhole)
        EXPECT_EQ(offered, "none") << "the file is whole";
    else
    {
        EXPECT_NE(offered, "none") << "the file is cut and nothing is offered";
        EXPECT_TRUE(offered == "none" || test::FileBytes(offered) == whole)
            << "the copy offered is not the whole file as it was";
    }
    EXPECT_EQ(place.RecordsWithoutCopy(), std::vector<std::string>());
    // Nothing of the run's own is left beside the file after the open.
    EXPECT_EQ(SafetyPlace::Names(place.Docs()), names);
    return !isWhole && offered != "none";
}

/// The user answers the offer that stands: Put Back leaves the whole file as it was, Keep Aside
/// leaves the file and the copy; neither is asked again.
void CheckTheAnswer(const SafetyPlace& place, bool putBack, const std::string& whole)
{
    const std::string cut = place.Bytes();
    EXPECT_EQ(place.Answer(putBack), "done");
    if (putBack)
        EXPECT_TRUE(place.Bytes() == whole) << "put back, but not whole";
    else
    {
        EXPECT_TRUE(place.Bytes() == cut);
        EXPECT_EQ(place.AsideCopies(), std::vector<std::string>{whole});
    }
    EXPECT_EQ(place.Look(), "none") << "offered again";
}

class CrashTest : public testing::TestWithParam<Scenario>
{
protected:
    void SetUp() override
    {
        if (GetParam().user == RunAs::Nobody && ::geteuid() != 0)
            GTEST_SKIP() << "becoming another user needs root";
    }

    /// A new place as the scenario wants it; `whole` the version before the cut save.
    std::unique_ptr<SafetyPlace> Place(std::string& whole) const
    {
        auto place = std::make_unique<SafetyPlace>(GetParam().user);
        if (!GetParam().rootsFolder && GetParam().user == RunAs::Nobody)
            ::chown(place->Docs().c_str(), place->Uid(), place->Gid());
        whole = GetParam().setUp(*place);
        return place;
    }

    /// The run: a save of the scenario's contents, or a Put Back of what the open offers.
    std::function<std::string(const DiskSteps&)> Work(const SafetyPlace& place) const
    {
        const std::string saved = GetParam().saved;
        return [&place, saved](const DiskSteps& steps)
        {
            if (!saved.empty())
                return place.Save(saved, steps);
            std::optional<KeptCopy> copy = test::LookAt(place.File());
            if (!copy)
                return std::string("nothing offered");
            wxString why;
            return copy->PutBack(why, {}, steps) ? std::string("saved")
                                                 : "failed: " + why.ToStdString(wxConvUTF8);
        };
    }

    test::PassableTemporaryFolder passable;
};

TEST_P(CrashTest, AfterAStopAtEveryStepTheFileIsWholeOrItsWholeCopyIsOffered)
{
    const Scenario& scenario = GetParam();
    std::string whole;
    // A run to the end tells the steps there are.
    std::vector<std::string> steps;
    std::vector<std::string> names;
    {
        const auto place = Place(whole);
        for (const std::string& name : SafetyPlace::Names(place->Docs()))
            if (name.find(".saving-") == std::string::npos) // a killed save's, gone at the open
                names.push_back(name);
        const StoppedRun run = RunStopped(*place, Work(*place));
        steps = run.steps;
        ASSERT_EQ(run.end, "saved");
        const std::string& saved = scenario.saved.empty() ? whole : scenario.saved;
        ASSERT_TRUE(place->Bytes() == saved);
        EXPECT_EQ(place->Look(), "none");
        EXPECT_EQ(place->Kept(), std::vector<std::string>());
    }
    ASSERT_GT(steps.size(), 5u) << "the run took no steps to stop at";
    const std::string& saved = scenario.saved.empty() ? whole : scenario.saved;
    for (int at = 1; at <= static_cast<int>(steps.size()); ++at)
        for (const Stop stop : {Stop::Kill, Stop::FailOnce, Stop::FailFromThere})
        {
            SCOPED_TRACE(std::string(NameOf(stop)) + " at step " + std::to_string(at) + ", " +
                         steps[static_cast<size_t>(at - 1)]);
            for (const bool putBack : {true, false})
            {
                const auto place = Place(whole);
                const StoppedRun run = RunStopped(*place, Work(*place), at, stop);
                if (run.end == "saved")
                {
                    EXPECT_TRUE(place->Bytes() == saved) << "saved, but not what was saved";
                }
                if (!CheckTheNextOpen(*place, whole, saved, names))
                    break; // nothing to answer
                CheckTheAnswer(*place, putBack, whole);
            }
            if (HasFailure())
                return;
        }
}

const Scenario scenarios[] = {
    {"a save by rename", RunAs::ThisUser, false, OwnFile, Longer},
    {"a save in place: a second name", RunAs::ThisUser, false, WithSecondName, Shorter},
    {"a save in place as nobody: another's file in a shared folder", RunAs::Nobody, true,
     AnothersInASharedFolder, Longer},
    {"a save in place as nobody: a folder that allows no new files", RunAs::Nobody, true,
     WhereNoNewFiles, Shorter},
    {"a save by rename over a file a save left cut", RunAs::ThisUser, false, CutWithOneName,
     Shorter},
    {"a save in place over a file a save left cut", RunAs::ThisUser, false, CutWithSecondName,
     Longer},
    {"a Put Back over a file a save left cut", RunAs::ThisUser, false, CutWithSecondName, ""},
};

INSTANTIATE_TEST_SUITE_P(Steps, CrashTest, testing::ValuesIn(scenarios),
                         [](const testing::TestParamInfo<Scenario>& info)
                         {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
} // namespace vellomy
