/*
 * Turns an XML element's name/value list into slots indexed by attribute id, so later lookups
 * compare no strings. The constructor sets each value together with its presence flag. Numbers are
 * parsed from the stored text on request, and Within checks flag and range first.
 */
#include "richtext/RichTextStyleValues.h"

#include <climits>
#include <cstring>

namespace vellomy
{

namespace
{

// Indexed by Attribute, so the order must match the enum's; otherwise values land under the wrong
// id.
const char* const StyleAttributeNames[RichTextStyleValues::StyleAttributeCount] = {
    "fontface",         "fontstyle",       "fontsize",        "fontweight",
    "fontunderlined",   "textcolor",       "backgroundcolor", "bgcolor",
    "characterstyle",   "texteffects",     "texteffectflags", "url",
    "alignment",        "leftindent",      "leftsubindent",   "rightindent",
    "parspacingbefore", "parspacingafter", "linespacing",     "bulletstyle",
    "bulletnumber",     "bulletsymbol",    "bullettext",      "bulletfont",
    "bulletname",       "parstyle",        "liststyle",       "tabs",
    "pagebreak",        "outlinelevel",
};

} // namespace

RichTextStyleValues::RichTextStyleValues(const char* const* attributes)
{
    for (const char* const* pair = attributes; pair && pair[0]; pair += 2)
    {
        // Skipped before the lookup, so an empty duplicate leaves an earlier value standing, while
        // a later non-empty one replaces it.
        if (pair[1][0] == '\0')
            continue;
        for (int i = 0; i < StyleAttributeCount; ++i)
            if (std::strcmp(pair[0], StyleAttributeNames[i]) == 0)
            {
                m_values[static_cast<size_t>(i)] = wxString::FromUTF8(pair[1]);
                m_present[static_cast<size_t>(i)] = true;
                break;
            }
    }
}

const char* RichTextStyleValues::Name(Attribute id)
{
    return StyleAttributeNames[static_cast<size_t>(id)];
}

std::optional<int> RichTextStyleValues::Within(Attribute id, int low, int high) const
{
    // An absent value would parse as 0, which may lie within the range.
    if (!(*this)[id])
        return std::nullopt;
    const int number = Number(id);
    if (number < low || number > high)
        return std::nullopt;
    return number;
}

int RichTextStyleValues::ToNumber(const wxString& text)
{
    size_t i = 0;
    const size_t n = text.length();
    while (i < n && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + (text[i].GetValue() - '0');
        // Checked at each digit, before value itself can overflow. INT_MAX + 1 passes because
        // "-2147483648" needs it; without the minus, the final range check makes it 0.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    return (value < INT_MIN || value > INT_MAX) ? 0 : static_cast<int>(value);
}

} // namespace vellomy
