#pragma once
// Counting what a paint draws: a picture file keeps every drawing call, whether or not the
// context shows it.
#include "document/Document.h"
#include "document/Page.h"

#include "TempDir.h"
#include <wx/dcsvg.h>
#include <wx/ffile.h>

#include <algorithm>
#include <climits>

namespace vellomy::test
{

/// How many shapes and texts page 1 of the document draws at zoom 1 on a context that shows only
/// `area` of the page (all of it when the area is empty).
inline size_t DrawnShapes(Document& document, const wxRect& area)
{
    const TempDir folder;
    const wxString path = folder.Path() + "/page.svg";
    {
        // The word search's cells hand the context null pens and brushes when done, which this
        // context checks for, asserting, before it goes on with its own; nothing else asserts.
        const wxAssertHandler_t asserts = wxSetAssertHandler(nullptr);
        wxSVGFileDC dc(path, 816, 1056);
        if (!area.IsEmpty())
            dc.SetClippingRegion(area);
        document.GetPage(1)->Draw(dc, 1.0, false, INT_MAX);
        wxSetAssertHandler(asserts);
    }
    wxString svg;
    wxFFile(path).ReadAll(&svg);
    return static_cast<size_t>(std::count(svg.begin(), svg.end(), '<'));
}

} // namespace vellomy::test
