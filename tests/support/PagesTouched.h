#pragma once
// The pages of memory the program has been given: a count of the work of building data afresh,
// the same on any machine. The address checker holds freed memory back and gives every
// allocation fresh pages, so that under it pages touched tell nothing of what a step keeps.
#include <sys/resource.h>

namespace vellomy::test
{

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressChecked = true;
#else
constexpr bool AddressChecked = false;
#endif
#else
constexpr bool AddressChecked = false;
#endif

/// The pages of memory the program has been given so far.
inline long PagesTouched()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace vellomy::test
