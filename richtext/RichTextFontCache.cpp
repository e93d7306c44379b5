/*
 * Brings the model's fonts into device contexts. Select either notes a font in the deferral of
 * that context or sets it at once through SelectNow, which takes the toolkit font from one static
 * list. A noted font goes the same way when the deferral settles.
 */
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
    // The 65th different font empties the whole list rather than pushing out one entry; fonts are
    // returned by value, so a caller's font outlives this.
    if (fonts.size() >= MaxFonts)
        fonts.clear();
    fonts.emplace_back(font, font.ToWxFont());
    return fonts.back().second;
}

void RichTextFontCache::Select(wxDC& dc, const RichTextFont& font, DeferredFontSelection* deferred)
{
    if (!font.IsOk())
        return;
    if (deferred && deferred->Defers(dc))
        deferred->Note(font);
    else
        SelectNow(dc, font);
}

void RichTextFontCache::Settle(wxDC& dc, DeferredFontSelection* deferred)
{
    if (deferred && deferred->Defers(dc))
        deferred->Settle();
}

void RichTextFontCache::Clear()
{
    Fonts().clear();
}

void DeferredFontSelection::Settle()
{
    if (!m_pending.IsOk())
        return;
    SelectNow(m_dc, m_pending);
    // Emptying the note makes a repeated Settle, such as the destructor's after an explicit one,
    // do nothing.
    m_pending = RichTextFont();
}

} // namespace vellomy
