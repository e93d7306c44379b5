#pragma once
// What another process has open, as the system shows it.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <system_error>

namespace vellomy::test
{

/// Whether the process `pid` has the file at `path` (absolute, the system's bytes) open.
inline bool HoldsOpen(pid_t pid, const std::string& path)
{
    std::error_code error;
    const std::filesystem::path folder = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (std::filesystem::read_symlink(entry.path(), error) == path)
            return true;
    return false;
}

} // namespace vellomy::test
