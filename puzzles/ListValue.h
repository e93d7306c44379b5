#pragma once
// A word or a clue as the word list takes it from the grid. A value can be megabytes long: it is
// read where it stands, so that checking, ordering and saving a list copy none of it.
#include <wx/string.h>

namespace vellomy
{

/// A cell's value as the list takes it: control characters left out, a tab or a line end read as
/// a blank, and the blanks at its end gone. The value is read in place: it must outlive the object
/// and stay as it is meanwhile.
class ListValue
{
public:
    explicit ListValue(const wxString& value);

    /// Characters below 32 (the tab and the line ends among them), 127 and 128 to 159: no part
    /// of a word or a clue.
    static bool IsControlCharacter(wxUniChar c);
    /// Whether `c` parts words as a blank does: a tab or a line end.
    static bool PartsWords(wxUniChar c) { return c == '\t' || c == '\n' || c == '\r'; }
    /// What the list takes for `c`: a blank for a character that parts words, the character
    /// itself for any other that is no control character, and 0 for nothing.
    static wxUniChar Taken(wxUniChar c);

    /// Characters the list takes.
    size_t Length() const { return m_length; }
    bool Empty() const { return m_length == 0; }
    /// Whether the list takes the value as it stands (it holds no control character and ends in
    /// no blank).
    bool AsItStands() const { return m_plain && m_end == m_value->length(); }

    /// Calls `take` with each character the list takes, in order.
    template <typename Take> void ForEach(const Take& take) const
    {
        const wxStringCharType* chars = m_value->wx_str();
        for (size_t i = 0; i < m_end; ++i)
        {
            if (m_plain)
                take(wxUniChar(chars[i]));
            else if (const wxUniChar c = Taken(chars[i]); c.GetValue() != 0)
                take(c);
        }
    }

    /// The first `count` characters the list takes (all of them when it takes fewer).
    wxString Start(size_t count) const;
    /// Every character the list takes, as a string of its own: for values that fit a puzzle.
    wxString ToString() const { return Start(m_length); }
    /// The characters the list takes as a message shows them (ShownValue).
    wxString Shortened() const;

    /// Less than, equal to or greater than 0 as the characters the list takes compare with the
    /// other's, in the order of the word list.
    int Compare(const ListValue& other) const;

private:
    const wxString* m_value;
    size_t m_end = 0;    ///< the characters after this are blanks or control characters
    size_t m_length = 0; ///< characters taken
    bool m_plain = true; ///< no control character before m_end
};

} // namespace vellomy
