/*
 * Cuts long values to a marked start and puts counts before nouns.
 */
#include "puzzles/ShownValue.h"

namespace vellomy
{

const wxString ShownValue::Ellipsis = wxString::FromUTF8("\xE2\x80\xA6");

wxString ShownValue::Shortened(const wxString& value, size_t most)
{
    // With the default, 40 characters stay whole; 41 become 40 and the ellipsis.
    if (value.length() <= most)
        return value;
    return wxString(value.begin(), value.begin() + most) + Ellipsis;
}

wxString ShownValue::Counted(long long count, const char* one, const char* many)
{
    return wxString::Format("%lld %s", count, count == 1 ? one : many);
}

} // namespace vellomy
