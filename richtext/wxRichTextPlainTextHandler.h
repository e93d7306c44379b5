#pragma once

#include "richtext/wxRichTextFileHandler.h"

namespace vellomy
{

/// Plain text files ("Text", "txt", type 1): paragraphs joined by LF, written as UTF-8; read
/// with CR LF, CR or LF ending a paragraph, as UTF-8 or, failing that, Windows-1252.
class wxRichTextPlainTextHandler : public wxRichTextFileHandler
{
    wxDECLARE_CLASS(wxRichTextPlainTextHandler);

public:
    wxRichTextPlainTextHandler(const wxString& name = wxT("Text"), const wxString& ext = wxT("txt"),
                               int type = 1);

    bool CanSave() const override { return true; }
    bool CanLoad() const override { return true; }

    bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
    bool DoSaveFile(const wxRichTextBuffer* buffer, wxOutputStream& stream) override;

    /// The text that file bytes stand for: a CR LF pair counts once, zero bytes are dropped.
    static wxString DecodeText(const std::string& bytes);
    /// The file bytes of a buffer's text: forced line breaks become LF.
    static std::string EncodeText(const wxString& text);
};

} // namespace vellomy
