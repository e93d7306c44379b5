/*
 * Turns a buffer fragment into XML bytes for the clipboard and back. For a copy, the size query
 * and the data request share WriteXml, which saves the buffer once and keeps the bytes. For a
 * paste, SetData parses bytes into a fresh buffer, which GetRichTextBuffer then releases. The kept
 * XML belongs to the buffer held, so both of these also drop it.
 */
#include "richtext/wxRichTextBufferDataObject.h"

#include "richtext/wxRichTextBuffer.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <cstring>

namespace vellomy
{

const wxChar* wxRichTextBufferDataObject::ms_richTextBufferFormatId = wxT("wxShape");

wxRichTextBufferDataObject::wxRichTextBufferDataObject(wxRichTextBuffer* richTextBuffer)
    : m_richTextBuffer(richTextBuffer)
{
    m_formatRichTextBuffer.SetId(ms_richTextBufferFormatId);
    SetFormat(m_formatRichTextBuffer);
}

wxRichTextBufferDataObject::~wxRichTextBufferDataObject() = default;

wxRichTextBuffer* wxRichTextBufferDataObject::GetRichTextBuffer()
{
    m_xml.clear();
    m_xmlWritten = false;
    return m_richTextBuffer.release();
}

wxDataFormat wxRichTextBufferDataObject::GetPreferredFormat(Direction) const
{
    return m_formatRichTextBuffer;
}

// Callers test m_richTextBuffer first, as it is dereferenced here. A failed save leaves
// m_xmlWritten false, so the next call tries again.
bool wxRichTextBufferDataObject::WriteXml() const
{
    if (m_xmlWritten)
        return true;
    wxMemoryOutputStream stream;
    if (!m_richTextBuffer->SaveFile(stream, 2))
    {
        wxLogError(wxT("Could not write the buffer to an XML stream.\nYou may have forgotten to "
                       "add the XML file handler."));
        return false;
    }
    m_xml.resize(static_cast<size_t>(stream.GetLength()));
    if (!m_xml.empty())
        stream.CopyTo(&m_xml[0], m_xml.size());
    m_xmlWritten = true;
    return true;
}

size_t wxRichTextBufferDataObject::GetDataSize() const
{
    if (!m_richTextBuffer || !WriteXml())
        return 0;
    // Must match what GetDataHere writes: 10 bytes of XML give 11.
    return m_xml.size() + 1;
}

bool wxRichTextBufferDataObject::GetDataHere(void* buf) const
{
    if (!buf || !m_richTextBuffer || !WriteXml())
        return false;
    std::memcpy(buf, m_xml.data(), m_xml.size());
    static_cast<char*>(buf)[m_xml.size()] = '\0';
    return true;
}

bool wxRichTextBufferDataObject::SetData(size_t len, const void* buf)
{
    m_richTextBuffer.reset();
    m_xml.clear();
    m_xmlWritten = false;

    // Exactly the bytes given; the zero byte that ends them is not part of the XML.
    std::string bytes;
    if (buf)
        bytes.assign(static_cast<const char*>(buf), len);
    // Strips all trailing zeros, since a clipboard block can be larger than its data: 4 bytes of
    // XML and three zeros load as 4.
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();

    auto buffer = std::make_unique<wxRichTextBuffer>();
    // The stream reads from bytes without copying, so bytes must outlive it.
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    if (!buffer->LoadFile(stream, 2))
    {
        wxLogError(wxT("Could not read the buffer from an XML stream.\nYou may have forgotten to "
                       "add the XML file handler."));
        return false;
    }
    m_richTextBuffer = std::move(buffer);
    return true;
}

} // namespace vellomy
