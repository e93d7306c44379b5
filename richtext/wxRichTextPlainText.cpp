#include "richtext/wxRichTextPlainText.h"

#include "richtext/RichTextCharset.h"
#include "richtext/RichTextFlags.h"
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <wx/txtstrm.h>

#include <algorithm>
#include <utility>

namespace vellomy
{

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextPlainText, wxRichTextObject);

wxRichTextPlainText::wxRichTextPlainText(const wxString& text, wxRichTextObject* parent,
                                         wxTextAttrEx* style)
    : wxRichTextObject(parent), m_text(text)
{
    if (style)
        SetAttributes(*style);
}

bool wxRichTextPlainText::Layout(wxDC& dc, const RichTextDrawingContext&, const wxRect&, int)
{
    if (GetCachedSize().x == -1)
    {
        wxSize size;
        int descent = 0;
        GetRangeSize(GetRange(), size, descent, dc, 0, wxPoint(0, 0));
        SetCachedSize(size);
        SetDescent(descent);
    }
    return true;
}

wxRichTextObject* wxRichTextPlainText::DoSplit(long pos)
{
    const long index = pos - GetRange().GetStart();
    if (index < 0 || index >= static_cast<long>(m_text.length()))
        return nullptr;
    const size_t at = static_cast<size_t>(index);
    const size_t restLength = m_text.length() - at;
    // The symbols of the shorter part, the rest by difference.
    size_t restSymbols = Unknown;
    if (m_symbols != Unknown)
        restSymbols = at < restLength ? m_symbols - SymbolsIn(0, at) : SymbolsIn(at, restLength);
    // The shorter part is copied, and the longer keeps the text where it stands: a letter typed
    // near the start of a run of millions of characters copied all the rest.
    wxString rest;
    if (at < restLength)
    {
        wxString head = m_text.Left(at);
        rest.swap(m_text);
        rest.erase(0, at);
        m_text.swap(head);
    }
    else
    {
        rest = m_text.Mid(at);
        m_text.erase(at);
    }
    if (m_symbols != Unknown)
        m_symbols -= restSymbols;
    const long oldEnd = GetRange().GetEnd();
    GetRange().SetEnd(pos - 1);

    auto* split = new wxRichTextPlainText(wxString(), nullptr, &GetAttributes());
    split->TakeText(rest);
    split->m_symbols = restSymbols;
    split->SetRange(wxRichTextRange(pos, oldEnd));
    return split;
}

void wxRichTextPlainText::CalculateRange(long start, long& end)
{
    end = start + static_cast<long>(m_text.length()) - 1;
    m_range.SetRange(start, end);
}

bool wxRichTextPlainText::DeleteRange(const wxRichTextRange& range)
{
    wxRichTextRange limited = range;
    limited.LimitTo(GetRange());
    if (limited.GetStart() > limited.GetEnd())
        return true; // nothing of this run lies in the range
    const long start = GetRange().GetStart();
    if (limited == GetRange())
    {
        m_text.clear();
        m_symbols = 0;
        return true;
    }
    const size_t left = static_cast<size_t>(limited.GetStart() - start);
    const size_t right = static_cast<size_t>(limited.GetEnd() - start + 1);
    if (m_symbols != Unknown)
        m_symbols -= SymbolsIn(left, right - left);
    // In place: a Backspace in a long run moves its tail, and builds no new text.
    m_text.erase(left, right - left);
    return true;
}

void wxRichTextPlainText::InsertText(size_t at, const wxRichTextPlainText& piece)
{
    if (m_symbols != Unknown)
        m_symbols += piece.GetSymbolCount();
    m_text.insert(at, piece.GetText());
}

wxString wxRichTextPlainText::GetTextForRange(const wxRichTextRange& range) const
{
    wxRichTextRange limited = range;
    limited.LimitTo(GetRange());
    if (limited.GetStart() > limited.GetEnd())
        return wxString();
    // Built in place: Mid copies the text twice on its way out.
    return wxString(m_text, static_cast<size_t>(limited.GetStart() - GetRange().GetStart()),
                    static_cast<size_t>(limited.GetLength()));
}

void wxRichTextPlainText::AppendUtf8ForRange(const wxRichTextRange& range, std::string& bytes) const
{
    wxRichTextRange limited = range;
    limited.LimitTo(GetRange());
    if (limited.GetStart() > limited.GetEnd())
        return;
    RichTextCharset::AppendUtf8(bytes,
                                m_text.wc_str() + (limited.GetStart() - GetRange().GetStart()),
                                static_cast<size_t>(limited.GetLength()));
}

bool wxRichTextPlainText::CanMerge(wxRichTextObject* object) const
{
    if (!object || object->GetClassInfo() != wxCLASSINFO(wxRichTextPlainText))
        return false;
    if (m_text.empty())
        return true;
    const wxTextAttrEx& other = object->GetAttributes();
    return GetAttributes().GetFlags() == other.GetFlags() &&
           wxTextAttrEqPartial(GetAttributes(), other,
                               static_cast<int>(GetAttributes().GetFlags()));
}

bool wxRichTextPlainText::Merge(wxRichTextObject* object)
{
    auto* run = dynamic_cast<wxRichTextPlainText*>(object);
    if (!run)
        return false;
    // An empty run has no text to keep a style for: the text it takes in keeps its own style.
    if (m_text.empty())
        SetAttributes(run->GetAttributes());
    else
        wxRichTextApplyStyle(GetAttributes(), run->GetAttributes());
    m_symbols =
        m_symbols == Unknown || run->m_symbols == Unknown ? Unknown : m_symbols + run->m_symbols;
    // The longer text stays where it stands: a short run before a run of millions of characters
    // goes in front of its text (where a split left room for it), and builds no new one.
    if (m_text.length() < run->m_text.length())
    {
        run->m_text.insert(0, m_text);
        m_text.swap(run->m_text);
    }
    else
        m_text += run->GetText();
    return true;
}

size_t wxRichTextPlainText::GetSymbolCount() const
{
    if (m_symbols == Unknown)
        m_symbols = SymbolsIn(0, m_text.length());
    return m_symbols;
}

size_t wxRichTextPlainText::SymbolsIn(size_t from, size_t length) const
{
    // Counted where the text stands: the whole text was copied on its way to the count.
    from = std::min(from, m_text.length());
    return wxRichTextXMLHandler::SymbolCount(m_text.wc_str() + from,
                                             std::min(length, m_text.length() - from));
}

void wxRichTextPlainText::Dump(wxTextOutputStream& stream)
{
    wxRichTextObject::Dump(stream);
    stream << m_text << wxT("\n");
}

wxRichTextObject* wxRichTextPlainText::Clone() const
{
    auto* run = new wxRichTextPlainText;
    run->Copy(*this);
    return run;
}

long wxRichTextPlainText::GetFirstLineBreakPosition(long pos) const
{
    const long start = GetRange().GetStart();
    if (pos < start || pos - start >= static_cast<long>(m_text.length()))
        return -1;
    const size_t found =
        m_text.find(wxUniChar(wxRichTextLineBreakChar), static_cast<size_t>(pos - start));
    return found == wxString::npos ? -1 : static_cast<long>(found) + start;
}

void wxRichTextPlainText::Copy(const wxRichTextPlainText& other)
{
    wxRichTextObject::Copy(other);
    m_text = other.m_text;
    m_symbols = other.m_symbols;
}

wxRichTextPlainText* wxRichTextPlainText::CopyWithin(const wxRichTextRange& range) const
{
    wxRichTextRange limited = range;
    limited.LimitTo(GetRange());
    auto* run = new wxRichTextPlainText;
    run->wxRichTextObject::Copy(*this);
    if (limited.GetStart() > limited.GetEnd())
    {
        run->m_range = wxRichTextRange(GetRange().GetStart(), GetRange().GetStart() - 1);
        return run;
    }
    run->m_text.assign(m_text, static_cast<size_t>(limited.GetStart() - GetRange().GetStart()),
                       static_cast<size_t>(limited.GetLength()));
    run->m_range = limited;
    return run;
}

wxRichTextPlainText* wxRichTextPlainText::TakeWithin(const wxRichTextRange& range)
{
    if (m_text.empty() || range.GetStart() > GetRange().GetStart() ||
        range.GetEnd() < GetRange().GetEnd())
        return CopyWithin(range);
    auto* run = new wxRichTextPlainText;
    run->wxRichTextObject::Copy(*this);
    run->m_text.swap(m_text);
    run->m_symbols = std::exchange(m_symbols, 0);
    return run;
}

} // namespace vellomy
