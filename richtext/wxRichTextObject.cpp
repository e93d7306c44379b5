/*
 * Supplies the common base of the document's objects, with default answers that suit an object
 * taking one position, holding no text and unable to split or merge. Objects are owned through a
 * reference count and reach their buffer by climbing the parent chain, which the conversion to
 * pixels uses to find the buffer's scale.
 */
#include "richtext/wxRichTextObject.h"

#include "richtext/RichTextDcTools.h"
#include "richtext/wxRichTextBuffer.h"

#include <wx/dc.h>
#include <wx/txtstrm.h>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(wxRichTextObject, wxObject);

wxRichTextObject::wxRichTextObject(wxRichTextObject* parent) : m_parent(parent) {}

int wxRichTextObject::HitTest(wxDC&, const wxPoint&, long&)
{
    return 0;
}

bool wxRichTextObject::FindPosition(wxDC&, long, wxPoint&, int*, bool)
{
    return false;
}

wxRichTextObject* wxRichTextObject::DoSplit(long)
{
    return nullptr;
}

void wxRichTextObject::CalculateRange(long start, long& end)
{
    // The end is inclusive, so start and end are equal for a single position.
    end = start;
    m_range.SetRange(start, start);
}

bool wxRichTextObject::DeleteRange(const wxRichTextRange&)
{
    return false;
}

wxString wxRichTextObject::GetTextForRange(const wxRichTextRange&) const
{
    return wxString();
}

void wxRichTextObject::AppendUtf8ForRange(const wxRichTextRange&, std::string&) const {}

bool wxRichTextObject::CanMerge(wxRichTextObject*) const
{
    return false;
}

bool wxRichTextObject::Merge(wxRichTextObject*)
{
    return false;
}

void wxRichTextObject::Dump(wxTextOutputStream& stream)
{
    stream << GetClassInfo()->GetClassName() << wxT("\n");
    stream << wxString::Format(wxT("Size: %d,%d. Position: %d,%d, Range: %ld,%ld"), m_size.x,
                               m_size.y, m_pos.x, m_pos.y, m_range.GetStart(), m_range.GetEnd())
           << wxT("\n");
    const wxColour& colour = m_attributes.GetTextColour();
    // An unset colour has no components to read, so it is printed as 0,0,0.
    const int red = colour.IsOk() ? colour.Red() : 0;
    const int green = colour.IsOk() ? colour.Green() : 0;
    const int blue = colour.IsOk() ? colour.Blue() : 0;
    stream << wxString::Format(wxT("Text colour: %d,%d,%d."), red, green, blue) << wxT("\n");
}

void wxRichTextObject::SetMargins(int margin)
{
    m_leftMargin = m_rightMargin = m_topMargin = m_bottomMargin = margin;
}

void wxRichTextObject::SetMargins(int leftMargin, int rightMargin, int topMargin, int bottomMargin)
{
    m_leftMargin = leftMargin;
    m_rightMargin = rightMargin;
    m_topMargin = topMargin;
    m_bottomMargin = bottomMargin;
}

void wxRichTextObject::Copy(const wxRichTextObject& other)
{
    // Parent, margins and reference count are left as they are in this object: a copy does not
    // join the other's parent or take over its owners.
    m_size = other.m_size;
    m_pos = other.m_pos;
    m_dirty = other.m_dirty;
    m_range = other.m_range;
    m_attributes = other.m_attributes;
    m_descent = other.m_descent;
}

void wxRichTextObject::Dereference()
{
    --m_refCount;
    // The object may be gone after this call, so the caller must not use its pointer again unless
    // it holds another reference.
    if (m_refCount <= 0)
        delete this;
}

const wxRichTextBuffer* wxRichTextObject::GetBuffer() const
{
    // The search begins with the object itself, so a buffer finds itself; a detached object ends
    // at a null parent and gets nullptr.
    for (const wxRichTextObject* obj = this; obj; obj = obj->GetParent())
    {
        if (obj->IsKindOf(wxCLASSINFO(wxRichTextBuffer)))
            return static_cast<const wxRichTextBuffer*>(obj);
    }
    return nullptr;
}

int wxRichTextObject::ConvertTenthsMMToPixels(int ppi, int units)
{
    // The cast cuts the fraction off: 100 units at 96 ppi give 37.78, thus 37.
    return static_cast<int>(static_cast<double>(units) * ppi / 254.1);
}

int wxRichTextObject::ConvertTenthsMMToPixels(wxDC& dc, int units) const
{
    // The horizontal resolution is used for vertical distances too.
    const int pixels = ConvertTenthsMMToPixels(DevicePPI(dc).x, units);
    if (const wxRichTextBuffer* buffer = GetBuffer())
        return static_cast<int>(pixels / buffer->GetScale());
    return pixels;
}

} // namespace vellomy
