#pragma once
// What rich text holds in memory, counted in the units of a document's budget, so that the
// text boxes of a file count against the same budget as its pictures.
#include <cstddef>

namespace vellomy
{

class wxRichTextObject;
class wxRichTextParagraphLayoutBox;
class wxRichTextPlainText;

/// The memory a text box's contents hold, in units of four bytes (a pixel of a picture), with
/// room for everything kept of them: the objects and their styles, the laid-out lines, the
/// decoded and drawn pictures, and the stored form an undo snapshot keeps. A character costs
/// the same whether it was typed, pasted or read; a letter stored as a symbol element also
/// costs that element, which carries its run's whole style.
class RichTextCost
{
public:
    RichTextCost() = delete;

    /// What one box may hold when nothing smaller is asked for: a whole document's budget.
    static constexpr long long DefaultAllowance = 96LL * 1024 * 1024;

    /// A paragraph, a run or a picture, without its text or pixels.
    static constexpr long long Object = 512;
    /// Characters of text.
    static constexpr long long Characters(size_t count)
    {
        return 4 * static_cast<long long>(count);
    }
    /// Bytes of stored form (rounded up to whole units).
    static long long StoredBytes(size_t bytes) { return static_cast<long long>((bytes + 3) / 4); }
    /// A run of text: an object, its characters, and the symbol elements its stored form may
    /// hold for them.
    static long long Run(const wxRichTextPlainText& run);
    /// A picture of the given pixels and encoded bytes: its decoded and drawn pixels (counted
    /// as a page picture placed at its own size: three times) and a unit for each stored byte.
    static long long Picture(long long pixels, size_t bytes)
    {
        return Object + 3 * pixels + static_cast<long long>(bytes);
    }
    /// The pixels that the bytes of a picture decode into, from their header, before anything
    /// is decoded: 0 for bytes that never are (wxRichTextImageBlock::DecodedSize), which hold
    /// nothing but themselves.
    static long long DecodedPixels(const unsigned char* data, size_t size);
    /// One child of a box (a paragraph) with all it holds.
    static long long Paragraph(const wxRichTextObject& child);
    /// The children first..end (not included) of a box.
    static long long Paragraphs(const wxRichTextParagraphLayoutBox& box, size_t first, size_t end);
    /// All the contents of a box.
    static long long Of(const wxRichTextParagraphLayoutBox& box);
};

} // namespace vellomy
