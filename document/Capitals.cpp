#include "document/Capitals.h"

#include <locale>
#include <stdexcept>
#include <string>

namespace vellomy
{

namespace
{

// The toolkit leaves the C library in the "C" locale, where only the letters a to z have
// capitals; the Unicode rules come from a UTF-8 locale of the C++ library instead.
const std::ctype<wchar_t>* UnicodeCase()
{
    static const std::ctype<wchar_t>* const facet = []() -> const std::ctype<wchar_t>*
    {
        try
        {
            static const std::locale utf8("C.UTF-8");
            return &std::use_facet<std::ctype<wchar_t>>(utf8);
        }
        catch (const std::runtime_error&)
        {
            return nullptr;
        }
    }();
    return facet;
}

} // namespace

wxString Capitals::Of(const wxString& text)
{
    const std::ctype<wchar_t>* facet = UnicodeCase();
    if (!facet)
        return text.Upper();
    std::wstring characters = text.ToStdWstring();
    facet->toupper(characters.data(), characters.data() + characters.size());
    return wxString(characters);
}

} // namespace vellomy
