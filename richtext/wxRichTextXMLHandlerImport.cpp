// The rich-text XML handler's reader: the document is read in one pass (RichTextXmlReader),
// and the buffer is changed only when all of it was read.
#include "richtext/RichTextAttributeTable.h"
#include "richtext/RichTextXmlReader.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <wx/stream.h>

namespace vellomy
{

namespace
{

int HexDigit(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c.GetValue() - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c.GetValue() - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c.GetValue() - 'a' + 10);
    return 0;
}

} // namespace

wxColour wxRichTextXMLHandler::HexStringToColour(const wxString& hex)
{
    auto part = [&](size_t at)
    {
        const int high = at < hex.length() ? HexDigit(hex[at]) : 0;
        const int low = at + 1 < hex.length() ? HexDigit(hex[at + 1]) : 0;
        return static_cast<unsigned char>(high * 16 + low);
    };
    return wxColour(part(1), part(3), part(5), 255);
}

void wxRichTextXMLHandler::GetStyle(wxTextAttrEx& attr, const RichTextStyleValues& values,
                                    bool isPara)
{
    // The flag word starts again from the attributes present.
    attr.SetFlags(0);
    for (const RichTextAttributeRow& row : RichTextAttributes)
        if (isPara || !row.paragraphOnly)
            row.read(row, attr, values);
}

bool wxRichTextXMLHandler::LoadFromBytes(wxRichTextBuffer& buffer, std::string_view bytes)
{
    RichTextXmlReader reader(buffer.GetAllowance());
    if (!reader.Read(bytes))
        return false;
    reader.MoveInto(buffer);
    return true;
}

bool wxRichTextXMLHandler::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream)
{
    if (!buffer || !stream.IsOk())
        return false;
    return DoLoadBytes(buffer, ReadAll(stream));
}

bool wxRichTextXMLHandler::DoLoadBytes(wxRichTextBuffer* buffer, std::string_view bytes)
{
    return buffer && LoadFromBytes(*buffer, bytes);
}

} // namespace vellomy
