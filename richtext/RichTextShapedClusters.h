#pragma once
// The clusters a text is shaped into, as the context's own measuring walks them.
#include <wx/string.h>

#include <vector>

class wxDC;

namespace vellomy
{

/// A cluster of a shaped text: where its characters start in the text's UTF-8 bytes and how far
/// it advances, in Pango units.
struct ShapedCluster
{
    int byte = 0;
    int advance = 0;
};

/// The clusters of `text` shaped in the context's font as one line, from the left of the page
/// to the right, as the context walks them when it measures the text; false where the context
/// draws through no Pango layout or holds no font (it is put into the context beforehand).
bool ShapeClusters(wxDC& dc, const wxString& text, std::vector<ShapedCluster>& clusters);

} // namespace vellomy
