/*
 * Pairs each reader with its name in one table, looks readers up there, and ends the process when
 * a check fails.
 */
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace vellomy::fuzz
{

const std::vector<Target>& Targets()
{
    // Built on the first call and never changed after, so pointers FindTarget returns into it stay
    // valid until exit.
    static const std::vector<Target> targets = {
        {"document", &ReadDocument},         {"richtext", &ReadRichText},
        {"csv", &ReadCsvWordList},           {"kvwl", &ReadKvwlWordList},
        {"wsdesign", &ReadWordSearchDesign}, {"imagesearch", &ReadImageSearchPage},
        {"update", &ReadUpdateFile},         {"picture", &ReadDownloadedPicture},
    };
    return targets;
}

const Target* FindTarget(const std::string& name)
{
    for (const Target& target : Targets())
        if (name == target.name)
            return &target;
    return nullptr;
}

// Unlike assert, this also stops builds that define NDEBUG.
void Require(bool held, const char* promise)
{
    if (held)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

} // namespace vellomy::fuzz
