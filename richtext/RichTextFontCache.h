#pragma once

#include "richtext/RichTextFont.h"

#include <wx/font.h>

class wxDC;

namespace vellomy
{

class DeferredFontSelection;

/// Toolkit fonts for the model's font descriptions, built once and reused, so that measuring
/// and drawing put a font into a device context only when it holds another one.
class RichTextFontCache
{
public:
    /// The toolkit font of the description (the null font for an invalid one).
    static ::wxFont Get(const RichTextFont& font);
    /// Puts the font into the context unless the context already holds it; when `deferred`
    /// holds back the fonts of this context, only notes it there.
    static void Select(wxDC& dc, const RichTextFont& font,
                       DeferredFontSelection* deferred = nullptr);
    /// Puts the font that `deferred` noted for the context into it now (before the context's
    /// own font is used to measure); nothing without a deferral of this context.
    static void Settle(wxDC& dc, DeferredFontSelection* deferred);
    /// Forgets every font (before the toolkit shuts down).
    static void Clear();
};

/// While alive, fonts selected through it into its context are only noted, and the last one is
/// put into the context at the end (or when measuring needs it): measuring a paragraph of many
/// runs whose texts are already known then changes the context's font only once, and leaves it
/// as before. It belongs to one measuring pass, which hands it down with its drawing context;
/// whatever else selects a font, into this context or another, does so at once.
class DeferredFontSelection
{
public:
    explicit DeferredFontSelection(wxDC& dc) : m_dc(dc) {}
    ~DeferredFontSelection() { Settle(); }
    DeferredFontSelection(const DeferredFontSelection&) = delete;
    DeferredFontSelection& operator=(const DeferredFontSelection&) = delete;

    /// Whether fonts selected into `dc` are held back here.
    bool Defers(const wxDC& dc) const { return &dc == &m_dc; }
    /// Notes the font as the one the context should hold.
    void Note(const RichTextFont& font) { m_pending = font; }
    /// Puts the font noted last into the context now.
    void Settle();

private:
    wxDC& m_dc;
    RichTextFont m_pending;
};

} // namespace vellomy
