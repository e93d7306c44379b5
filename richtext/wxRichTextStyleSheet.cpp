/*
 * Keeps named styles in three lists and links sheets into a doubly linked chain through raw
 * pointers. Each lookup scans one list per sheet, starting here and moving only towards later
 * sheets, so a style in an earlier sheet is not found. The destructor takes the sheet out of its
 * chain.
 */
#include "richtext/wxRichTextStyleSheet.h"

namespace vellomy
{

namespace
{

// Returns the first match in insertion order, so a later definition of the same name stays hidden
// behind it. Entries are dereferenced unchecked, so no null definition may be added.
template <class Definition>
Definition* FindIn(const std::vector<std::unique_ptr<Definition>>& list, const wxString& name)
{
    for (const auto& def : list)
        if (def->GetName().IsSameAs(name, false))
            return def.get();
    return nullptr;
}

} // namespace

wxRichTextStyleSheet::~wxRichTextStyleSheet()
{
    // The neighbours hold raw pointers to this sheet, which would dangle after its destruction.
    Unlink();
}

void wxRichTextStyleSheet::AddCharacterStyle(std::unique_ptr<wxRichTextStyleDefinition> def)
{
    m_characterStyles.push_back(std::move(def));
}

void wxRichTextStyleSheet::AddParagraphStyle(
    std::unique_ptr<wxRichTextParagraphStyleDefinition> def)
{
    m_paragraphStyles.push_back(std::move(def));
}

void wxRichTextStyleSheet::AddListStyle(std::unique_ptr<wxRichTextListStyleDefinition> def)
{
    m_listStyles.push_back(std::move(def));
}

wxRichTextStyleDefinition* wxRichTextStyleSheet::FindCharacterStyle(const wxString& name,
                                                                    bool recurse) const
{
    // Without recurse the step yields null, so only this sheet is searched.
    for (const wxRichTextStyleSheet* sheet = this; sheet;
         sheet = recurse ? sheet->m_nextSheet : nullptr)
        if (wxRichTextStyleDefinition* def = FindIn(sheet->m_characterStyles, name))
            return def;
    return nullptr;
}

wxRichTextParagraphStyleDefinition* wxRichTextStyleSheet::FindParagraphStyle(const wxString& name,
                                                                             bool recurse) const
{
    for (const wxRichTextStyleSheet* sheet = this; sheet;
         sheet = recurse ? sheet->m_nextSheet : nullptr)
        if (wxRichTextParagraphStyleDefinition* def = FindIn(sheet->m_paragraphStyles, name))
            return def;
    return nullptr;
}

wxRichTextListStyleDefinition* wxRichTextStyleSheet::FindListStyle(const wxString& name,
                                                                   bool recurse) const
{
    for (const wxRichTextStyleSheet* sheet = this; sheet;
         sheet = recurse ? sheet->m_nextSheet : nullptr)
        if (wxRichTextListStyleDefinition* def = FindIn(sheet->m_listStyles, name))
            return def;
    return nullptr;
}

wxRichTextStyleDefinition* wxRichTextStyleSheet::FindStyle(const wxString& name, bool recurse) const
{
    // Kind goes before nearness: with recurse, a paragraph style in a later sheet wins over a
    // character style of the same name in this one.
    if (wxRichTextStyleDefinition* def = FindParagraphStyle(name, recurse))
        return def;
    if (wxRichTextStyleDefinition* def = FindCharacterStyle(name, recurse))
        return def;
    return FindListStyle(name, recurse);
}

bool wxRichTextStyleSheet::InsertSheet(wxRichTextStyleSheet* before)
{
    // Must be read before the link in `before` is overwritten below. With A and C linked,
    // inserting B before C gives A, B, C. Both links of this sheet are replaced, so it should not
    // be in a chain already.
    m_previousSheet = before->m_previousSheet;
    if (m_previousSheet)
        m_previousSheet->m_nextSheet = this;
    m_nextSheet = before;
    before->m_previousSheet = this;
    return true;
}

void wxRichTextStyleSheet::Unlink()
{
    if (m_previousSheet)
        m_previousSheet->m_nextSheet = m_nextSheet;
    if (m_nextSheet)
        m_nextSheet->m_previousSheet = m_previousSheet;
    // Cleared links make a second call do nothing, and let the sheet be inserted again.
    m_previousSheet = nullptr;
    m_nextSheet = nullptr;
}

} // namespace vellomy
