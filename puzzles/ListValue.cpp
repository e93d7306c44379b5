/*
 * Finds the usable part of a string once, in the constructor, and lets the other methods read the
 * string through that result. It settles where the value ends, how many characters are taken and
 * whether they can be used unchanged. Start and Compare then have a direct path for plain values
 * and filter others through Taken.
 */
#include "puzzles/ListValue.h"

#include "puzzles/ShownValue.h"

#include <algorithm>
#include <cwchar>

namespace vellomy
{

ListValue::ListValue(const wxString& value) : m_value(&value)
{
    const wxStringCharType* chars = value.wx_str();
    m_end = value.length();
    while (m_end > 0 && (chars[m_end - 1] == ' ' || IsControlCharacter(chars[m_end - 1])))
        --m_end;
    m_length = m_end;
    // PartsWords is asked first because a tab is also a control character but still counts as a
    // blank: "a", tab, "b" keeps length 3, while character 1 in the tab's place leaves 2.
    for (size_t i = 0; i < m_end; ++i)
        if (PartsWords(chars[i]))
            m_plain = false;
        else if (IsControlCharacter(chars[i]))
        {
            --m_length;
            m_plain = false;
        }
}

bool ListValue::IsControlCharacter(wxUniChar c)
{
    const wxUniChar::value_type code = c.GetValue();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

wxUniChar ListValue::Taken(wxUniChar c)
{
    if (PartsWords(c))
        return ' ';
    return IsControlCharacter(c) ? wxUniChar(0) : c;
}

wxString ListValue::Start(size_t count) const
{
    count = std::min(count, m_length);
    if (m_plain)
        return m_value->substr(0, count);
    wxString start;
    start.reserve(count);
    const wxStringCharType* chars = m_value->wx_str();
    for (size_t i = 0; i < m_end && start.length() < count; ++i)
        if (const wxUniChar c = Taken(chars[i]); c.GetValue() != 0)
            start += c;
    return start;
}

wxString ListValue::Shortened() const
{
    // One character more than a message shows tells it that the value goes on.
    return ShownValue::Shortened(Start(ShownValue::InMessage + 1));
}

int ListValue::Compare(const ListValue& other) const
{
    const wxStringCharType* a = m_value->wx_str();
    const wxStringCharType* b = other.m_value->wx_str();
    if (m_plain && other.m_plain)
    {
        const size_t common = std::min(m_end, other.m_end);
        if (const int order = std::wmemcmp(a, b, common); order != 0)
            return order;
        // With equal beginnings the shorter value comes first: "CAT" and "CATS" share 3
        // characters, and 3 < 4 gives -1.
        return m_end < other.m_end ? -1 : (m_end > other.m_end ? 1 : 0);
    }
    size_t i = 0;
    size_t j = 0;
    for (;;)
    {
        wxUniChar c = 0;
        while (i < m_end && (c = Taken(a[i++])).GetValue() == 0)
        {
        }
        wxUniChar d = 0;
        while (j < other.m_end && (d = Taken(b[j++])).GetValue() == 0)
        {
        }
        // A 0 means that this side has run out, since the loops above pass over characters that
        // are left out.
        if (c.GetValue() == 0 || d.GetValue() == 0)
            return c == d ? 0 : (c.GetValue() == 0 ? -1 : 1);
        if (c != d)
            return c.GetValue() < d.GetValue() ? -1 : 1;
    }
}

} // namespace vellomy
