#pragma once
// Counts the rich-text XML that text boxes write (whole, or the paragraphs that changed) and
// read: for as long as it lives, a counting handler serves every buffer in place of the shared
// "XML" handler.
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextXMLHandler.h"

namespace vellomy::test
{

/// The XML handler with a count of the documents it wrote and read.
class CountingXmlHandler : public wxRichTextXMLHandler
{
public:
    bool DoSaveBytes(const wxRichTextBuffer* buffer, std::string& bytes) override
    {
        ++saves;
        return wxRichTextXMLHandler::DoSaveBytes(buffer, bytes);
    }
    // A box's changed paragraphs, written for a snapshot or to compare with one.
    void AppendParagraphs(std::string& out, const wxRichTextParagraphLayoutBox& box, size_t first,
                          size_t end, std::vector<size_t>* places) const override
    {
        ++saves;
        wxRichTextXMLHandler::AppendParagraphs(out, box, first, end, places);
    }
    bool DoLoadBytes(wxRichTextBuffer* buffer, std::string_view bytes) override
    {
        ++loads;
        return wxRichTextXMLHandler::DoLoadBytes(buffer, bytes);
    }

    mutable int saves = 0;
    int loads = 0;
};

/// Puts a counting handler in the place of the shared "XML" handler, and a plain one back at the
/// end.
class XmlCounter
{
public:
    XmlCounter()
    {
        wxRichTextBuffer::RemoveHandler(wxT("XML"));
        m_handler = new CountingXmlHandler;
        wxRichTextBuffer::InsertHandler(m_handler);
    }
    ~XmlCounter()
    {
        wxRichTextBuffer::RemoveHandler(wxT("XML"));
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);
    }
    XmlCounter(const XmlCounter&) = delete;
    XmlCounter& operator=(const XmlCounter&) = delete;

    /// Boxes written since the start, whole or in part.
    int Writes() const { return m_handler->saves; }
    /// Documents read since the start.
    int Reads() const { return m_handler->loads; }

private:
    CountingXmlHandler* m_handler; // owned by the shared handler list
};

} // namespace vellomy::test
