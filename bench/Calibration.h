#pragma once
// A fixed piece of work that stands for the program's (pixels blurred, numbers sorted, words
// counted in a table), timed on the processor to tell how quick the machine is: processor time
// of the program divided by it is about the same on a quick machine and a slow one. Other work
// on the machine only adds to a run (its share of the caches), so the least of several runs
// tells the machine's own speed.
#include <cstdint>
#include <vector>

namespace vellomy::bench
{

/// The least the calibration work took on the machine the figures were drawn from, in
/// milliseconds of processor time.
inline constexpr double ReferenceCalibrationMilliseconds = 10;

/// The calibration work, with the memory it works in taken once: the cost of taking memory from
/// the system varies more than the work.
class Calibration
{
public:
    Calibration();
    /// Does the work once and answers the processor time it took this thread, in milliseconds.
    double Milliseconds();

private:
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::uint8_t> m_blurred;
    std::vector<std::uint32_t> m_numbers;
    std::vector<std::uint64_t> m_table;
};

} // namespace vellomy::bench
