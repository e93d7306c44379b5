/*
 * Converts between raw file bytes and the text of a rich text buffer. Loading reads the whole
 * stream, filters and decodes the bytes, then refills the emptied buffer; saving takes the
 * buffer's text, encodes it and writes it in one call. The two static converters touch neither
 * stream nor buffer.
 */
#include "richtext/wxRichTextPlainTextHandler.h"

#include "richtext/RichTextCharset.h"
#include "richtext/RichTextFlags.h"
#include "richtext/wxRichTextBuffer.h"

#include <wx/stream.h>

namespace vellomy
{

wxIMPLEMENT_CLASS(wxRichTextPlainTextHandler, wxRichTextFileHandler);

wxRichTextPlainTextHandler::wxRichTextPlainTextHandler(const wxString& name, const wxString& ext,
                                                       int type)
    : wxRichTextFileHandler(name, ext, type)
{
}

wxString wxRichTextPlainTextHandler::DecodeText(const std::string& bytes)
{
    std::string kept;
    kept.reserve(bytes.size());
    // Holds the last byte read, even a dropped one: CR LF LF keeps the CR and the second LF, so an
    // empty paragraph survives.
    char previous = 0;
    for (const char c : bytes)
    {
        // The LF of a CR LF pair goes; the CR stays and ends the paragraph. Every other byte,
        // also those at or above 0x80, is kept, except zero bytes.
        if (c == '\n' ? previous != '\r' : c != 0)
            kept += c;
        previous = c;
    }
    return RichTextCharset::DecodeBytes(kept);
}

std::string wxRichTextPlainTextHandler::EncodeText(const wxString& text)
{
    // Replace works in place, so the caller's text is copied first.
    wxString lines = text;
    lines.Replace(wxString(wxUniChar(wxRichTextLineBreakChar)), wxT("\n"));
    return RichTextCharset::EncodeBytes(lines);
}

bool wxRichTextPlainTextHandler::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream)
{
    if (!stream.IsOk())
        return false;

    const std::string bytes = ReadAll(stream);
    buffer->ResetAndClearCommands();
    buffer->Clear();
    buffer->AddParagraphs(DecodeText(bytes));
    buffer->UpdateRanges();
    return true;
}

bool wxRichTextPlainTextHandler::DoSaveFile(const wxRichTextBuffer* buffer, wxOutputStream& stream)
{
    if (!stream.IsOk())
        return false;
    const std::string bytes = EncodeText(buffer->GetText());
    // An empty text counts as a successful save, with nothing written.
    if (bytes.empty())
        return true;
    stream.Write(bytes.data(), bytes.size());
    // A short write also fails the save.
    return stream.IsOk() && stream.LastWrite() == bytes.size();
}

} // namespace vellomy
