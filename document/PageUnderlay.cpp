/*
 * Keeps one shared drawing function that can be installed, removed and run, with false as the
 * answer when none is installed.
 */
#include "document/PageUnderlay.h"

namespace vellomy
{

PageUnderlay::DrawFunction& PageUnderlay::Installed()
{
    // Built at the first call, so it exists whenever it is asked for.
    static DrawFunction draw;
    return draw;
}

void PageUnderlay::Set(DrawFunction draw)
{
    Installed() = std::move(draw);
}

void PageUnderlay::Clear()
{
    Installed() = nullptr;
}

bool PageUnderlay::IsSet()
{
    return static_cast<bool>(Installed());
}

bool PageUnderlay::Draw(wxDC& dc, int page, int maxOrder)
{
    const DrawFunction& draw = Installed();
    return draw && draw(dc, page, maxOrder);
}

} // namespace vellomy
