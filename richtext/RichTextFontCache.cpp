#include "richtext/RichTextFontCache.h"

#include <wx/dc.h>

#include <utility>
#include <vector>

namespace vellomy
{

namespace
{

// A text box uses a handful of fonts; a short list searched from the front is enough.
constexpr size_t MaxFonts = 64;

std::vector<std::pair<RichTextFont, ::wxFont>>& Fonts()
{
    static std::vector<std::pair<RichTextFont, ::wxFont>> fonts;
    return fonts;
}

} // namespace

::wxFont RichTextFontCache::Get(const RichTextFont& font)
{
    if (!font.IsOk())
        return wxNullFont;
    auto& fonts = Fonts();
    for (const auto& entry : fonts)
        if (entry.first == font)
            return entry.second;
    if (fonts.size() >= MaxFonts)
        fonts.clear();
    fonts.emplace_back(font, font.ToWxFont());
    return fonts.back().second;
}

void RichTextFontCache::Select(wxDC& dc, const RichTextFont& font)
{
    if (!font.IsOk())
        return;
    const ::wxFont wanted = Get(font);
    if (!dc.GetFont().IsSameAs(wanted))
        dc.SetFont(wanted);
}

void RichTextFontCache::Clear()
{
    Fonts().clear();
}

} // namespace vellomy
