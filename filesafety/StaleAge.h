#pragma once
// How old a file left behind must be before it is taken for one that a killed program left.
#include <chrono>

namespace vellomy
{

/// A file of the program's own naming that nothing has changed for this long was left by a
/// program that was killed: nothing the program does takes nearly as long. Only what cannot be
/// told apart by a lock goes by age (a download's temporary file); a save's files go by their
/// locks.
inline constexpr std::chrono::seconds StaleAge{3600};

} // namespace vellomy
