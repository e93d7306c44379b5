#pragma once
// The most memory the program holds while something runs, beyond what it held before: the
// system's record of the peak is reset when the measure starts (Linux).
#include <fstream>
#include <string>

namespace vellomy::test
{

/// Resident memory from its start: now, and at its peak since then.
class PeakMemory
{
public:
    PeakMemory() : m_start(Kilobytes("VmRSS:")) { std::ofstream("/proc/self/clear_refs") << "5"; }

    /// Bytes held at the peak beyond those held at the start.
    long long Growth() const { return (Kilobytes("VmHWM:") - m_start) * 1024; }

private:
    static long long Kilobytes(const std::string& field)
    {
        std::ifstream status("/proc/self/status");
        std::string name;
        long long value = 0;
        while (status >> name)
        {
            if (name == field)
            {
                status >> value;
                return value;
            }
            status.ignore(1 << 10, '\n');
        }
        return 0;
    }

    long long m_start;
};

} // namespace vellomy::test
