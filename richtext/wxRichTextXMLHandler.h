#pragma once

#include "richtext/wxRichTextFileHandler.h"

#include <wx/colour.h>

#include <string>
#include <string_view>
#include <vector>

namespace vellomy
{

class RichTextStyleValues;
class wxRichTextObject;
class wxRichTextParagraph;
class wxRichTextParagraphLayoutBox;
class wxRichTextPlainText;
class wxTextAttrEx;

/// The rich-text XML in which text-box contents are stored ("XML", "xml", type 2): declared
/// ISO-8859-1, root `richtext`, one `paragraphlayout` with its `paragraph` elements and their
/// `text`, `symbol` and `image` elements. The document is kept as bytes. Characters 128 to 255
/// are written as `symbol` elements through Windows-1252, other characters beyond ASCII as
/// character references; quotes, tabs and line feeds at the ends of a stretch of text are
/// written as `symbol` elements too, so that every reader of the format keeps them.
class wxRichTextXMLHandler : public wxRichTextFileHandler
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextXMLHandler);

public:
    /// The handler's file type, by which buffers find it.
    static constexpr int FileType = 2;
    /// The most characters of a run written in one text element: what the readers of the
    /// versions since Dec 15 take in one (a megabyte), less the two quotes that may enclose them.
    static constexpr size_t MaxElementText = 1024 * 1024 - 2;

    wxRichTextXMLHandler(const wxString& name = wxT("XML"), const wxString& ext = wxT("xml"),
                         int type = FileType);

    bool CanSave() const override { return true; }
    bool CanLoad() const override { return true; }

    /// Replaces the buffer's content with the document the stream holds and empties its undo
    /// history. False, with the buffer left as it was, when the stream is not usable, the
    /// bytes do not parse as XML, the root is not `richtext`, the document breaks a bound of
    /// RichTextXmlReader or its contents pass the buffer's allowance.
    bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
    /// Writes the whole buffer as one document; false when a write failed.
    bool DoSaveFile(const wxRichTextBuffer* buffer, wxOutputStream& stream) override;
    /// The same on bytes in memory, read in place.
    bool DoLoadBytes(wxRichTextBuffer* buffer, std::string_view bytes) override;
    /// The same into bytes in memory, made in place.
    bool DoSaveBytes(const wxRichTextBuffer* buffer, std::string& bytes) override;

    /// The buffer as the bytes of one document. Pictures without a block get one (PNG).
    std::string SaveToBytes(const wxRichTextBuffer& buffer);
    /// What SaveToBytes writes before the box's first paragraph (the declaration, the root's and
    /// the box's opening tags) and after its last one.
    std::string Opening(const wxRichTextParagraphLayoutBox& box) const;
    static std::string Closing();
    /// Appends the box's paragraphs from `first` to `end` (not included) as SaveToBytes writes
    /// them: a copy of the box changed only there is the copy of before with these bytes in
    /// place of the paragraphs' old ones (ParagraphPlaces). `places`, when given, receives where
    /// in `out` each paragraph begins.
    virtual void AppendParagraphs(std::string& out, const wxRichTextParagraphLayoutBox& box,
                                  size_t first, size_t end,
                                  std::vector<size_t>* places = nullptr) const;
    /// Where each paragraph of the document's box begins (with the line break and indentation
    /// before it), and last where the box's closing tag does: paragraph i is the bytes from
    /// place i to place i + 1, a whole element. Empty when the bytes hold anything but elements
    /// (comments, sections, declarations), or a box with other children or not one box.
    static std::vector<size_t> ParagraphPlaces(std::string_view bytes);
    /// DoLoadFile on bytes.
    bool LoadFromBytes(wxRichTextBuffer& buffer, std::string_view bytes);

    /// The encoding named in the declaration: "ISO-8859-1" unless another one was set.
    wxString GetOutputEncoding() const;

    /// The attribute string of a set (character attributes, and paragraph attributes when
    /// asked), each as a blank, name="value", in the format's order.
    std::string CreateStyle(const wxTextAttrEx& attr, bool isPara) const;
    /// Fills a set from an element's attributes (paragraph attributes when asked).
    static void GetStyle(wxTextAttrEx& attr, const RichTextStyleValues& values, bool isPara);
    /// How many characters of a run's text the writer may write as symbol elements: at most
    /// those it always writes so and those it does at the ends of a stretch of text.
    static size_t SymbolCount(const wxString& text);
    /// SymbolCount of the `length` characters at `text`.
    static size_t SymbolCount(const wchar_t* text, size_t length);
    /// The most bytes the writer writes for one symbol character of a run whose attribute
    /// string (CreateStyle) is `styleLength` bytes long: its symbol element and the text element
    /// that may follow it, without that element's text.
    static size_t SymbolBytes(size_t styleLength);

    /// "#RRGGBB" in upper-case digits.
    static std::string ColourToHexString(const wxColour& colour);
    /// Reads "#RRGGBB" (either case; alpha 255).
    static wxColour HexStringToColour(const wxString& hex);

private:
    /// About the bytes SaveToBytes writes for the box's paragraphs from `first` to `end` (not
    /// included) and the markup around them, rather more than less.
    size_t EstimatedSize(const wxRichTextParagraphLayoutBox& box, size_t first, size_t end) const;
    void ExportXML(std::string& out, const wxRichTextObject& object, int level) const;
    void ExportRun(std::string& out, const wxRichTextPlainText& run, int level) const;
    /// Writes `n` characters of a run's text as text and symbol elements of the given style.
    void ExportRunText(std::string& out, const wchar_t* text, size_t n, const std::string& style,
                       int level) const;
    /// Writes an attribute value in the output encoding, escaped.
    void AppendAttributeValue(std::string& out, const wxString& value) const;
};

} // namespace vellomy
