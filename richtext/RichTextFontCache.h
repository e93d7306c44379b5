#pragma once

#include "richtext/RichTextFont.h"

#include <wx/font.h>

class wxDC;

namespace vellomy
{

/// Toolkit fonts for the model's font descriptions, built once and reused, so that measuring
/// and drawing put a font into a device context only when it holds another one.
class RichTextFontCache
{
public:
    /// The toolkit font of the description (the null font for an invalid one).
    static ::wxFont Get(const RichTextFont& font);
    /// Puts the font into the context unless the context already holds it; while a
    /// DeferredFontSelection runs on the context, only notes it.
    static void Select(wxDC& dc, const RichTextFont& font);
    /// Puts the font last noted for the context into it now (before the context's own font is
    /// used to measure).
    static void Settle(wxDC& dc);
    /// Forgets every font (before the toolkit shuts down).
    static void Clear();
};

/// While alive, fonts selected into the context are only noted, and the last one is put into
/// it at the end (or when measuring needs it): measuring a paragraph of many runs whose texts
/// are already known then changes the context's font only once, and leaves it as before.
class DeferredFontSelection
{
public:
    explicit DeferredFontSelection(wxDC& dc);
    ~DeferredFontSelection();
    DeferredFontSelection(const DeferredFontSelection&) = delete;
    DeferredFontSelection& operator=(const DeferredFontSelection&) = delete;

private:
    wxDC& m_dc;
    bool m_active;
};

} // namespace vellomy
