#include "puzzles/ShownValue.h"

namespace vellomy
{

const wxString ShownValue::Ellipsis = wxString::FromUTF8("\xE2\x80\xA6");

wxString ShownValue::Shortened(const wxString& value, size_t most)
{
    if (value.length() <= most)
        return value;
    return wxString(value.begin(), value.begin() + most) + Ellipsis;
}

} // namespace vellomy
