/*
 * Adds up a box's cost from the top down: the box through its paragraphs to their runs and
 * pictures. It reads the contents without changing them, and a picture that is not decoded yet is
 * counted from its header instead of being decoded for the purpose.
 */
#include "richtext/RichTextCost.h"

#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextParagraphLayoutBox.h"
#include "richtext/wxRichTextPlainText.h"
#include "richtext/wxRichTextXMLHandler.h"

namespace vellomy
{

long long RichTextCost::DecodedPixels(const unsigned char* data, size_t size)
{
    const std::optional<wxSize> decoded = wxRichTextImageBlock::DecodedSize(data, size);
    // Widened before multiplying: 50000 by 50000 pixels is 2.5 thousand million, more than a
    // 32-bit int holds.
    return decoded ? static_cast<long long>(decoded->x) * decoded->y : 0;
}

long long RichTextCost::Run(const wxRichTextPlainText& run)
{
    const wxString& text = run.GetText();
    // Ten characters without symbols cost 512 + 40 = 552.
    const long long cost = Object + Characters(text.length());
    const size_t symbols = run.GetSymbolCount();
    if (symbols == 0)
        return cost;
    // The style is written out as XML just to learn its length, which each symbol element repeats,
    // so runs without symbols return before this work.
    const size_t style = wxRichTextXMLHandler().CreateStyle(run.GetAttributes(), false).size();
    return cost + StoredBytes(symbols * wxRichTextXMLHandler::SymbolBytes(style));
}

long long RichTextCost::Paragraph(const wxRichTextObject& child)
{
    long long cost = Object;
    const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(&child);
    // A child of another kind counts as a bare object, 512 units, without a look inside.
    if (!paragraph)
        return cost;
    for (const wxRichTextObject* part : paragraph->GetChildren())
    {
        if (const auto* run = dynamic_cast<const wxRichTextPlainText*>(part))
            cost += Run(*run);
        else if (const auto* image = dynamic_cast<const wxRichTextImage*>(part))
        {
            const wxRichTextImageBlock& block = image->GetImageBlock();
            const wxImage& picture = image->GetImage();
            const long long pixels =
                picture.IsOk() ? static_cast<long long>(picture.GetWidth()) * picture.GetHeight()
                               : DecodedPixels(block.GetData(), block.GetDataSize());
            // A picture of 100 by 50 pixels stored in 2000 bytes adds 512 + 15000 + 2000 = 17512.
            cost += Picture(pixels, block.GetDataSize());
        }
        else
            cost += Object;
    }
    return cost;
}

long long RichTextCost::Paragraphs(const wxRichTextParagraphLayoutBox& box, size_t first,
                                   size_t end)
{
    long long cost = 0;
    // An end past the last child is cut to the child count, and an empty range costs 0.
    for (size_t i = first; i < end && i < box.GetChildCount(); ++i)
        cost += Paragraph(*box.GetChild(i));
    return cost;
}

long long RichTextCost::Of(const wxRichTextParagraphLayoutBox& box)
{
    return Paragraphs(box, 0, box.GetChildCount());
}

} // namespace vellomy
