#pragma once
// How a word or a clue is shown to the user. A value from outside can be megabytes long: the
// list keeps it whole, but the word-list grid and every message show a long one by its start.
#include <wx/string.h>

namespace vellomy
{

/// Shortening values for display; a class without instances.
class ShownValue
{
public:
    ShownValue() = delete;

    /// Characters of a value that a message quotes: a word of a puzzle (30) in full.
    static constexpr size_t InMessage = 40;
    /// What follows the start of a value that is shown shortened.
    static const wxString Ellipsis;

    /// `value` when it has at most `most` characters, else its first `most` characters and the
    /// ellipsis. Costs what it shows, whatever the length of the value.
    static wxString Shortened(const wxString& value, size_t most = InMessage);
    /// "1 page", "2 pages": a count and its noun, `one` for 1 and `many` for any other count.
    static wxString Counted(long long count, const char* one, const char* many);
};

} // namespace vellomy
