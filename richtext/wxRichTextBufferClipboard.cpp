// The buffer's clipboard transfer: copying a range as plain text and as the rich "wxShape"
// format, and pasting whatever the clipboard offers as one undoable step.
#include "richtext/wxRichTextAction.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextBufferDataObject.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextImageBlock.h"
#include "richtext/wxRichTextParagraph.h"

#include <wx/clipbrd.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include <memory>
#include <vector>

namespace vellomy
{

namespace
{

wxDataFormat RichTextFormat()
{
    return wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId());
}

// Closes the clipboard when the paste is over, however it ends.
struct ClipboardCloser
{
    ~ClipboardCloser() { wxTheClipboard->Close(); }
};

} // namespace

bool wxRichTextBuffer::CopyToClipboard(const wxRichTextRange& range)
{
    if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
        return false;
    wxTheClipboard->Clear();

    auto composite = std::make_unique<wxDataObjectComposite>();
    const wxString text = wxTextFile::Translate(GetTextForRange(range), wxTextFileType_Dos);
    composite->Add(new wxTextDataObject(text), false);
    if (FindHandler(2))
    {
        auto* fragment = new wxRichTextBuffer;
        CopyFragment(range, *fragment);
        composite->Add(new wxRichTextBufferDataObject(fragment), true);
    }
    const bool result = wxTheClipboard->SetData(composite.release());
    wxTheClipboard->Close();
    return result;
}

bool wxRichTextBuffer::CanPasteFromClipboard() const
{
    if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
        return false;
    const bool canPaste =
        wxTheClipboard->IsSupported(wxDF_TEXT) || wxTheClipboard->IsSupported(wxDF_UNICODETEXT) ||
        wxTheClipboard->IsSupported(RichTextFormat()) || wxTheClipboard->IsSupported(wxDF_BITMAP);
    wxTheClipboard->Close();
    return canPaste;
}

bool wxRichTextBuffer::PasteFromClipboard(long position)
{
    if (!CanPasteFromClipboard() || !wxTheClipboard->Open())
        return false;
    ClipboardCloser closer;
    const bool hasText =
        wxTheClipboard->IsSupported(wxDF_TEXT) || wxTheClipboard->IsSupported(wxDF_UNICODETEXT);

    if (wxTheClipboard->IsSupported(RichTextFormat()))
    {
        wxRichTextBufferDataObject data;
        {
            // Rich data that cannot be read is not an error while the text can stand in.
            wxLogNull quiet;
            wxTheClipboard->GetData(data);
        }
        std::unique_ptr<wxRichTextBuffer> pasted(data.GetRichTextBuffer());
        if (pasted)
        {
            InsertParagraphsWithUndo(position + 1, *pasted, GetRichTextCtrl(), 0);
            return true;
        }
        if (!hasText)
        {
            wxLogError(wxT("Could not read the buffer from an XML stream.\nYou may have forgotten "
                           "to add the XML file handler."));
            return false;
        }
    }

    if (hasText)
    {
        wxTextDataObject data;
        if (!wxTheClipboard->GetData(data))
            return false;
        wxString text = data.GetText();
        text.Replace(wxT("\r"), wxString());
        InsertTextWithUndo(position + 1, text, GetRichTextCtrl(),
                           RT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE);
        return true;
    }

    if (wxTheClipboard->IsSupported(wxDF_BITMAP))
    {
        // The picture as the other program encoded it, not the toolkit's bitmap of it: the bytes
        // are checked before anything decodes them.
        wxCustomDataObject data{wxDataFormat(wxDF_BITMAP)};
        if (!wxTheClipboard->GetData(data) || data.GetSize() == 0 ||
            data.GetSize() > wxRichTextImageBlock::MaxDataSize)
            return false;
        const auto* bytes = static_cast<const unsigned char*>(data.GetData());
        wxRichTextImageBlock block;
        block.SetBytes(std::vector<unsigned char>(bytes, bytes + data.GetSize()));
        // Kept as they came, and decoded off the window's thread once the picture shows.
        if (!block.IsWhole())
            return false;
        block.SetImageType(wxRichTextImageBlock::DetectType(block.GetData(), block.GetDataSize()));
        auto action = std::make_unique<wxRichTextAction>(
            nullptr, _("Insert Image"), wxRICHTEXT_INSERT, this, GetRichTextCtrl(), false);
        wxRichTextParagraphLayoutBox& paragraphs = action->GetNewParagraphs();
        paragraphs.AddStoredImage(block);
        if (paragraphs.GetChildCount() == 1)
            paragraphs.SetPartialParagraph(true);
        action->SetPosition(position + 1);
        action->SetRange(wxRichTextRange(position + 1, position + 1));
        SubmitAction(action.release());
        return true;
    }
    return false;
}

} // namespace vellomy
