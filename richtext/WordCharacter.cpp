#include "richtext/WordCharacter.h"

#include <locale.h>
#include <wctype.h>

namespace vellomy
{

namespace
{

/// The character classes of the C library's UTF-8 locale, held apart from the locale the program
/// runs in: the toolkit leaves that at "C", where only a to z, A to Z and 0 to 9 are letters and
/// digits, and a user's locale may be any other.
class UnicodeClasses
{
public:
    UnicodeClasses() : m_locale(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{}))
    {
        if (m_locale)
            m_combining = wctype_l("combining", m_locale);
    }
    ~UnicodeClasses()
    {
        if (m_locale)
            freelocale(m_locale);
    }
    UnicodeClasses(const UnicodeClasses&) = delete;
    UnicodeClasses& operator=(const UnicodeClasses&) = delete;

    bool IsWordCharacter(wint_t c) const
    {
        if (c < 0x80)
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Without the classes, a character beyond ASCII is more likely a letter than not: a word
        // then runs on over a dash or a quotation mark rather than stopping at every "ä".
        if (!m_locale)
            return true;
        return iswalnum_l(c, m_locale) || (m_combining && iswctype_l(c, m_combining, m_locale));
    }

private:
    locale_t m_locale;
    wctype_t m_combining = 0;
};

} // namespace

bool IsWordCharacter(wxUniChar c)
{
    static const UnicodeClasses classes;
    return classes.IsWordCharacter(static_cast<wint_t>(c.GetValue()));
}

} // namespace vellomy
