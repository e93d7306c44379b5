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

// The context whose font selection is deferred (one at a time), and the font noted for it.
struct Deferred
{
    wxDC* dc = nullptr;
    RichTextFont pending;
};

Deferred& TheDeferred()
{
    static Deferred deferred;
    return deferred;
}

void SelectNow(wxDC& dc, const RichTextFont& font)
{
    const ::wxFont wanted = RichTextFontCache::Get(font);
    if (!dc.GetFont().IsSameAs(wanted))
        dc.SetFont(wanted);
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
    Deferred& deferred = TheDeferred();
    if (deferred.dc == &dc)
        deferred.pending = font;
    else
        SelectNow(dc, font);
}

void RichTextFontCache::Settle(wxDC& dc)
{
    Deferred& deferred = TheDeferred();
    if (deferred.dc != &dc || !deferred.pending.IsOk())
        return;
    SelectNow(dc, deferred.pending);
    deferred.pending = RichTextFont();
}

void RichTextFontCache::Clear()
{
    Fonts().clear();
}

DeferredFontSelection::DeferredFontSelection(wxDC& dc) : m_dc(dc), m_active(!TheDeferred().dc)
{
    if (m_active)
        TheDeferred().dc = &dc;
}

DeferredFontSelection::~DeferredFontSelection()
{
    if (!m_active)
        return;
    RichTextFontCache::Settle(m_dc);
    TheDeferred().dc = nullptr;
}

} // namespace vellomy
