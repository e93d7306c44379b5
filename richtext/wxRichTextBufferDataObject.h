#pragma once

#include <wx/dataobj.h>

#include <memory>
#include <string>

namespace vellomy
{

class wxRichTextBuffer;

/// The clipboard's rich format "wxShape": a buffer fragment carried as the bytes of its
/// rich-text XML followed by one zero byte.
class wxRichTextBufferDataObject : public wxDataObjectSimple
{
public:
    /// Takes ownership of the buffer (none is allowed).
    explicit wxRichTextBufferDataObject(wxRichTextBuffer* richTextBuffer = nullptr);
    ~wxRichTextBufferDataObject() override;

    wxRichTextBufferDataObject(const wxRichTextBufferDataObject&) = delete;
    wxRichTextBufferDataObject& operator=(const wxRichTextBufferDataObject&) = delete;

    /// Hands the buffer to the caller, who then owns it; a second call gives none.
    wxRichTextBuffer* GetRichTextBuffer();

    wxDataFormat GetPreferredFormat(Direction dir = Get) const override;
    /// The length of the XML plus its zero byte; 0 without a buffer or when writing failed.
    size_t GetDataSize() const override;
    /// The XML and a zero byte; false without a target or a buffer.
    bool GetDataHere(void* buf) const override;
    /// Reads len bytes (a zero byte that ends them is not part of the XML) into a new buffer;
    /// false, holding no buffer, when they are not readable rich text.
    bool SetData(size_t len, const void* buf) override;

    // The forms with a format do the same: this object has one format.
    size_t GetDataSize(const wxDataFormat&) const override { return GetDataSize(); }
    bool GetDataHere(const wxDataFormat&, void* buf) const override { return GetDataHere(buf); }
    bool SetData(const wxDataFormat&, size_t len, const void* buf) override
    {
        return SetData(len, buf);
    }

    /// The id of the registered format: "wxShape".
    static const wxChar* GetRichTextBufferFormatId() { return ms_richTextBufferFormatId; }

private:
    // The XML of the buffer, written once.
    bool WriteXml() const;

    static const wxChar* ms_richTextBufferFormatId;

    wxDataFormat m_formatRichTextBuffer;
    std::unique_ptr<wxRichTextBuffer> m_richTextBuffer;
    mutable std::string m_xml;
    mutable bool m_xmlWritten = false;
};

} // namespace vellomy
