#pragma once
// Counting what a paint draws: a picture file keeps every drawing call, whether or not the
// context shows it.
#include "document/Document.h"
#include "document/Page.h"

#include "TempDir.h"
#include <wx/dcsvg.h>
#include <wx/ffile.h>

#include <climits>
#include <functional>

namespace vellomy::test
{

/// How many times `element` ("<path", "<text", "<" for every element) stands in the picture file
/// that `draw` makes on a context of `size`, which keeps every drawing call, whether or not the
/// context shows it.
inline size_t CountDrawn(const std::function<void(wxDC&)>& draw, const wxString& element,
                         const wxSize& size = wxSize(816, 1056))
{
    const TempDir folder;
    const wxString path = folder.Path() + "/drawn.svg";
    {
        // The word search's cells hand the context null pens and brushes when done, which this
        // context checks for, asserting, before it goes on with its own; nothing else asserts.
        const wxAssertHandler_t asserts = wxSetAssertHandler(nullptr);
        wxSVGFileDC dc(path, size.x, size.y);
        draw(dc);
        wxSetAssertHandler(asserts);
    }
    wxString svg;
    wxFFile(path).ReadAll(&svg);
    size_t found = 0;
    for (size_t at = svg.find(element); at != wxString::npos; at = svg.find(element, at + 1))
        ++found;
    return found;
}

/// How many shapes and texts page 1 of the document draws at zoom 1 on a context that shows only
/// `area` of the page (all of it when the area is empty).
inline size_t DrawnShapes(Document& document, const wxRect& area)
{
    return CountDrawn(
        [&](wxDC& dc)
        {
            if (!area.IsEmpty())
                dc.SetClippingRegion(area);
            document.GetPage(1)->Draw(dc, 1.0, false, INT_MAX);
        },
        "<");
}

} // namespace vellomy::test
