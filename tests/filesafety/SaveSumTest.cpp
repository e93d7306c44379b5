// What a save costs beyond writing its bytes: their sum is asked for only where kept copies wait
// on it or the file is written over in place.
#include "SafetyPlace.h"
#include "support/LeastSeconds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{
namespace
{

using test::RunAs;
using test::SafetyPlace;

constexpr size_t Piece = 64 * 1024;

// Writes `bytes` a piece at a time to a new file at `path`, syncs it and removes it.
void WriteAndSync(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    for (size_t at = 0; fd >= 0 && at < bytes.size(); at += Piece)
        if (::pwrite(fd, bytes.data() + at, std::min(Piece, bytes.size() - at),
                     static_cast<off_t>(at)) < 0)
            break;
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
    ::unlink(path.c_str());
}

// A save of a new file that no kept copy is of summed each of its bytes as it wrote it, though
// nothing asked for the sum: for a long text, about as much as writing the bytes cost. It now
// costs what writing and syncing the same bytes costs, with less than half the sum to spare.
TEST(SaveSumTest, ASaveThatNoKeptCopyWaitsOnSumsNoByte)
{
    std::string bytes(48 * 1024 * 1024, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>("&#1078;"[i % 7]);
    const SafetyPlace place(RunAs::ThisUser);
    const std::string figures = place.Run(
        [&]
        {
            const double written = test::LeastProcessorSeconds(
                [&] { WriteAndSync(place.Docs() + "/control", bytes); }, 5);
            const double summed = test::LeastProcessorSeconds(
                [&]
                {
                    ContentSum sum;
                    sum.Add(bytes.data(), bytes.size());
                    // Kept, so that the sum is made.
                    volatile const uint64_t made = sum.Sum();
                    (void)made;
                });
            bool all = true;
            const double saved = test::LeastProcessorSeconds(
                [&]
                {
                    FileReplacement out(FilePath(place.File()),
                                        ExpectedFile::Shown(FilePath(place.File())));
                    for (size_t at = 0; at < bytes.size(); at += Piece)
                        out.Write(bytes.data() + at, std::min(Piece, bytes.size() - at));
                    struct stat made;
                    all = out.Commit() && ::stat(place.File().c_str(), &made) == 0 &&
                          made.st_size == static_cast<off_t>(bytes.size()) && all;
                    ::unlink(place.File().c_str());
                },
                5);
            char line[128];
            std::snprintf(line, sizeof line, "%d %.4f %.4f %.4f", all ? 1 : 0, saved, written,
                          summed);
            return std::string(line);
        },
        std::chrono::minutes(5));
    int all = 0;
    double saved = 0;
    double written = 0;
    double summed = 0;
    ASSERT_EQ(std::sscanf(figures.c_str(), "%d %lf %lf %lf", &all, &saved, &written, &summed), 4)
        << figures;
    EXPECT_EQ(all, 1) << "every save made the file";
    EXPECT_LT(saved, written + summed / 2) << "saved, written, summed: " << figures;
}

} // namespace
} // namespace vellomy
