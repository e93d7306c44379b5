// Stand-ins for the measured objects of the tree: a text run whose characters are 10 pixels
// wide, and a one-position object that is not text.
#pragma once

#include "richtext/wxRichTextPlainText.h"

namespace vellomy::test
{

// Measures without a font or a device context, so a test can work out every expected position by
// hand.
class FixedWidthRun : public wxRichTextPlainText
{
public:
    static constexpr int CharWidth = 10;
    static constexpr int Height = 20;
    static constexpr int Descent = 4;

    explicit FixedWidthRun(const wxString& text) : wxRichTextPlainText(text) {}

    // A range that reaches outside the run is refused before any output is written, so size,
    // descent and the extents keep the caller's values.
    bool GetRangeSize(const wxRichTextRange& range, wxSize& size, int& descent, wxDC&, int, wxPoint,
                      wxArrayInt* partialExtents, const RichTextDrawingContext&) const override
    {
        if (!range.IsWithin(GetRange()))
            return false;
        const int count = static_cast<int>(range.GetLength());
        if (partialExtents)
        {
            // Extents run on from what the array already holds, so several runs can be measured
            // into one array: after a last entry of 50, a range of three characters adds 60, 70
            // and 80.
            const int last = partialExtents->IsEmpty() ? 0 : partialExtents->Last();
            for (int i = 1; i <= count; ++i)
                partialExtents->Add(last + i * CharWidth);
        }
        // Unlike the extents, the size covers this range alone: 30 wide in that example.
        size = wxSize(count * CharWidth, Height);
        descent = Descent;
        return true;
    }

    wxRichTextObject* Clone() const override
    {
        auto* run = new FixedWidthRun(GetText());
        run->Copy(*this);
        return run;
    }
};

class Picture : public wxRichTextObject
{
public:
    bool Draw(wxDC&, const RichTextDrawingContext&, const wxRichTextRange&, const wxRichTextRange&,
              const wxRect&, int, int) override
    {
        return true;
    }
    bool Layout(wxDC&, const RichTextDrawingContext&, const wxRect&, int) override { return true; }
    // The size is 30 by 30 whatever the range; descent is left as the caller set it and no partial
    // extent is added.
    bool GetRangeSize(const wxRichTextRange&, wxSize& size, int&, wxDC&, int, wxPoint, wxArrayInt*,
                      const RichTextDrawingContext&) const override
    {
        size = wxSize(30, 30);
        return true;
    }
    wxRichTextObject* Clone() const override
    {
        auto* picture = new Picture;
        picture->Copy(*this);
        return picture;
    }
};

} // namespace vellomy::test
