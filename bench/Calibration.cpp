/*
 * Does a fixed mix of blurring, sorting and hash-table counting and times it on the calling
 * thread's own processor clock. The constructor sizes the buffers and runs the work once, so that
 * later calls find the memory in place. Each run starts from the same seed and refills its inputs,
 * so every run does the same work and the times can be compared.
 */
#include "bench/Calibration.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <numeric>
#include <vector>

namespace vellomy::bench
{

namespace
{

double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

// A xorshift step. The state must not be 0, which would stay 0 for ever; a nonzero state never
// becomes 0.
std::uint32_t Next(std::uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

constexpr int Side = 384;
constexpr size_t Count = 100000;
constexpr size_t TableSize = 1 << 16;

// A picture of Side x Side blurred by its neighbours.
std::uint64_t Pixels(std::uint32_t& state, std::vector<std::uint8_t>& in,
                     std::vector<std::uint8_t>& out)
{
    for (std::uint8_t& value : in)
        value = static_cast<std::uint8_t>(Next(state));
    const auto at = [](int x, int y, int channel) { return 4 * (y * Side + x) + channel; };
    // The outermost pixels are left out, so the 3 x 3 window stays inside the picture.
    for (int y = 1; y < Side - 1; ++y)
        for (int x = 1; x < Side - 1; ++x)
            for (int channel = 0; channel < 4; ++channel)
            {
                // Nine bytes add up to at most 2295, so a ninth of the sum fits a byte again.
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += in[at(x + dx, y + dy, channel)];
                out[at(x, y, channel)] = static_cast<std::uint8_t>(sum / 9);
            }
    return std::accumulate(out.begin(), out.end(), std::uint64_t{0});
}

// Count numbers sorted.
std::uint64_t Numbers(std::uint32_t& state, std::vector<std::uint32_t>& numbers)
{
    for (std::uint32_t& number : numbers)
        number = Next(state);
    std::sort(numbers.begin(), numbers.end());
    return numbers[numbers.size() / 2];
}

// Words of eight letters counted in a table of TableSize places (open addressing).
std::uint64_t Words(std::uint32_t& state, std::vector<std::uint64_t>& table)
{
    // Zero marks a free place. No word is 0, as each of its bytes is at least 'a'.
    std::fill(table.begin(), table.end(), 0);
    std::uint64_t distinct = 0;
    // At most half the places fill up, so the search for a free one below ends.
    for (size_t i = 0; i < TableSize / 2; ++i)
    {
        std::uint64_t word = 0;
        for (int letter = 0; letter < 8; ++letter)
            word = word << 8 | ('a' + Next(state) % 26);
        size_t place = (word * 0x9E3779B97F4A7C15ull >> 40) % TableSize;
        while (table[place] != 0 && table[place] != word)
            place = (place + 1) % TableSize;
        distinct += table[place] == 0;
        table[place] = word;
    }
    return distinct;
}

} // namespace

Calibration::Calibration()
    : m_pixels(4 * Side * Side), m_blurred(m_pixels.size()), m_numbers(Count), m_table(TableSize)
{
    Milliseconds(); // the first time also brings the memory in
}

double Calibration::Milliseconds()
{
    const double start = ThreadMilliseconds();
    std::uint32_t state = 2463534242u;
    // The volatile store keeps the compiler from dropping work whose result nobody reads.
    volatile std::uint64_t result =
        Pixels(state, m_pixels, m_blurred) + Numbers(state, m_numbers) + Words(state, m_table);
    static_cast<void>(result);
    return ThreadMilliseconds() - start;
}

} // namespace vellomy::bench
