/*
 * Holds one set of text and paragraph attributes as plain values beside a flag word, in which a
 * raised bit means the set specifies that attribute. Setters store a value and raise its bit
 * through SetFlagged; the presence tests read the bit back, some of them also looking at the
 * value. Getters return the stored value whether or not its bit is up, so callers ask the matching
 * test first. Whole-set comparison and the integer reset walk the attribute table, which reaches
 * the values through these same public methods.
 */
#pragma once

#include "richtext/RichTextFlags.h"

#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/string.h>
#include <wx/textctrl.h>

namespace vellomy
{

/// The attributes wxTextAttrEx and wxRichTextAttr hold alike (all but the font and the alignment
/// test), with the flag word that says which of them a set specifies. Setters add their flag.
class RichTextAttrBase
{
public:
    // Flags
    long GetFlags() const { return m_flags; }
    // Replaces the whole flag word and leaves the values alone. The table's reset functions rely
    // on this to put the flags back after calling setters that raise them.
    void SetFlags(long flags) { m_flags = flags; }
    // One common bit is enough, so a mask of several flags tests for any of them, not for all.
    bool HasFlag(long flag) const { return (m_flags & flag) != 0; }
    void AddFlag(long flag) { m_flags |= flag; }
    // Only the bit goes; the stored value stays and its getter still returns it.
    void RemoveFlag(long flag) { m_flags &= ~flag; }

    // Presence of attributes (the flag, with the extra rules of each kind).
    bool HasTextColour() const { return HasFlag(RT_ATTR_TEXT_COLOUR) && m_textColour.IsOk(); }
    // A colour needs both its flag and a valid value: setting an invalid wxColour raises the flag,
    // yet the set still counts as having no colour.
    bool HasBackgroundColour() const
    {
        return HasFlag(RT_ATTR_BACKGROUND_COLOUR) && m_backgroundColour.IsOk();
    }
    bool HasTabs() const { return HasFlag(RT_ATTR_TABS); }
    bool HasLeftIndent() const { return HasFlag(RT_ATTR_LEFT_INDENT); }
    bool HasRightIndent() const { return HasFlag(RT_ATTR_RIGHT_INDENT); }
    bool HasFont() const { return HasFlag(RT_ATTR_FONT); }
    bool HasFaceName() const { return HasFlag(RT_ATTR_FONT_FACE); }
    bool HasSize() const { return HasFlag(RT_ATTR_FONT_SIZE); }
    bool HasWeight() const { return HasFlag(RT_ATTR_FONT_WEIGHT); }
    bool HasItalic() const { return HasFlag(RT_ATTR_FONT_ITALIC); }
    bool HasUnderlined() const { return HasFlag(RT_ATTR_FONT_UNDERLINE); }
    bool HasParagraphSpacingAfter() const { return HasFlag(RT_ATTR_PARA_SPACING_AFTER); }
    bool HasParagraphSpacingBefore() const { return HasFlag(RT_ATTR_PARA_SPACING_BEFORE); }
    bool HasLineSpacing() const { return HasFlag(RT_ATTR_LINE_SPACING); }
    // An empty name counts as no style even when its flag is up; the paragraph style name follows
    // the same rule.
    bool HasCharacterStyleName() const
    {
        return HasFlag(RT_ATTR_CHARACTER_STYLE_NAME) && !m_characterStyleName.empty();
    }
    bool HasParagraphStyleName() const
    {
        return HasFlag(RT_ATTR_PARAGRAPH_STYLE_NAME) && !m_paragraphStyleName.empty();
    }
    bool HasListStyleName() const
    {
        return HasFlag(RT_ATTR_LIST_STYLE_NAME) || !m_listStyleName.empty();
    }
    bool HasBulletStyle() const { return HasFlag(RT_ATTR_BULLET_STYLE); }
    bool HasBulletNumber() const { return HasFlag(RT_ATTR_BULLET_NUMBER); }
    bool HasBulletText() const { return HasFlag(RT_ATTR_BULLET_TEXT); }
    bool HasBulletName() const { return HasFlag(RT_ATTR_BULLET_NAME); }
    bool HasURL() const { return HasFlag(RT_ATTR_URL); }
    bool HasPageBreak() const { return HasFlag(RT_ATTR_PAGE_BREAK); }
    bool HasTextEffects() const { return HasFlag(RT_ATTR_EFFECTS); }
    bool HasOutlineLevel() const { return HasFlag(RT_ATTR_OUTLINE_LEVEL); }
    bool IsCharacterStyle() const { return HasFlag(RT_ATTR_CHARACTER); }
    bool IsParagraphStyle() const { return HasFlag(RT_ATTR_PARAGRAPH); }

    // Values
    const wxColour& GetTextColour() const { return m_textColour; }
    const wxColour& GetBackgroundColour() const { return m_backgroundColour; }
    wxTextAttrAlignment GetAlignment() const { return m_alignment; }
    const wxArrayInt& GetTabs() const { return m_tabs; }
    long GetLeftIndent() const { return m_leftIndent; }
    long GetLeftSubIndent() const { return m_leftSubIndent; }
    long GetRightIndent() const { return m_rightIndent; }
    int GetParagraphSpacingAfter() const { return m_paragraphSpacingAfter; }
    int GetParagraphSpacingBefore() const { return m_paragraphSpacingBefore; }
    int GetLineSpacing() const { return m_lineSpacing; }
    int GetBulletStyle() const { return m_bulletStyle; }
    int GetBulletNumber() const { return m_bulletNumber; }
    int GetTextEffects() const { return m_textEffects; }
    int GetTextEffectFlags() const { return m_textEffectFlags; }
    int GetOutlineLevel() const { return m_outlineLevel; }
    const wxString& GetBulletText() const { return m_bulletText; }
    const wxString& GetBulletFont() const { return m_bulletFont; }
    const wxString& GetBulletName() const { return m_bulletName; }
    const wxString& GetURL() const { return m_url; }
    const wxString& GetCharacterStyleName() const { return m_characterStyleName; }
    const wxString& GetParagraphStyleName() const { return m_paragraphStyleName; }
    const wxString& GetListStyleName() const { return m_listStyleName; }

    // Setters add the attribute's flag.
    void SetTextColour(const wxColour& colour)
    {
        SetFlagged(m_textColour, colour, RT_ATTR_TEXT_COLOUR);
    }
    void SetBackgroundColour(const wxColour& colour)
    {
        SetFlagged(m_backgroundColour, colour, RT_ATTR_BACKGROUND_COLOUR);
    }
    void SetAlignment(wxTextAttrAlignment alignment)
    {
        SetFlagged(m_alignment, alignment, RT_ATTR_ALIGNMENT);
    }
    void SetTabs(const wxArrayInt& tabs) { SetFlagged(m_tabs, tabs, RT_ATTR_TABS); }
    // One flag covers both numbers. Leaving out the second argument sets the sub-indent to 0
    // rather than keeping the earlier one, so code that copies an indent has to pass both.
    void SetLeftIndent(long indent, long subIndent = 0)
    {
        m_leftSubIndent = subIndent;
        SetFlagged(m_leftIndent, indent, RT_ATTR_LEFT_INDENT);
    }
    void SetRightIndent(long indent) { SetFlagged(m_rightIndent, indent, RT_ATTR_RIGHT_INDENT); }
    void SetParagraphSpacingAfter(int spacing)
    {
        SetFlagged(m_paragraphSpacingAfter, spacing, RT_ATTR_PARA_SPACING_AFTER);
    }
    void SetParagraphSpacingBefore(int spacing)
    {
        SetFlagged(m_paragraphSpacingBefore, spacing, RT_ATTR_PARA_SPACING_BEFORE);
    }
    void SetLineSpacing(int spacing) { SetFlagged(m_lineSpacing, spacing, RT_ATTR_LINE_SPACING); }
    void SetBulletStyle(int style) { SetFlagged(m_bulletStyle, style, RT_ATTR_BULLET_STYLE); }
    void SetBulletNumber(int number) { SetFlagged(m_bulletNumber, number, RT_ATTR_BULLET_NUMBER); }
    // The bullet font keeps its old value here, so taking over a bullet from another set needs
    // SetBulletFont as well.
    void SetBulletText(const wxString& text)
    {
        SetFlagged(m_bulletText, text, RT_ATTR_BULLET_TEXT);
    }
    /// The bullet font goes with the bullet text and has no flag of its own.
    void SetBulletFont(const wxString& font) { m_bulletFont = font; }
    void SetBulletName(const wxString& name)
    {
        SetFlagged(m_bulletName, name, RT_ATTR_BULLET_NAME);
    }
    void SetURL(const wxString& url) { SetFlagged(m_url, url, RT_ATTR_URL); }
    void SetCharacterStyleName(const wxString& name)
    {
        SetFlagged(m_characterStyleName, name, RT_ATTR_CHARACTER_STYLE_NAME);
    }
    void SetParagraphStyleName(const wxString& name)
    {
        SetFlagged(m_paragraphStyleName, name, RT_ATTR_PARAGRAPH_STYLE_NAME);
    }
    void SetListStyleName(const wxString& name)
    {
        SetFlagged(m_listStyleName, name, RT_ATTR_LIST_STYLE_NAME);
    }
    void SetTextEffects(int effects) { SetFlagged(m_textEffects, effects, RT_ATTR_EFFECTS); }
    // Shares RT_ATTR_EFFECTS with SetTextEffects, so this call alone makes HasTextEffects true. A
    // caller that must not raise the flag saves the flag word and restores it afterwards.
    void SetTextEffectFlags(int effectFlags)
    {
        SetFlagged(m_textEffectFlags, effectFlags, RT_ATTR_EFFECTS);
    }
    void SetOutlineLevel(int level) { SetFlagged(m_outlineLevel, level, RT_ATTR_OUTLINE_LEVEL); }
    // The flag is the whole state, with no value behind it. Passing false therefore leaves the set
    // as if a page break had never been specified; it cannot express an explicit "no break".
    void SetPageBreak(bool pageBreak = true)
    {
        if (pageBreak)
            AddFlag(RT_ATTR_PAGE_BREAK);
        else
            RemoveFlag(RT_ATTR_PAGE_BREAK);
    }

protected:
    // Only the two attribute sets are made of this part; it is never held or deleted on its own.
    RichTextAttrBase() = default;
    // Being protected and not virtual, it makes deleting through a base pointer a compile error
    // and spares the sets a virtual table.
    ~RichTextAttrBase() = default;
    RichTextAttrBase(const RichTextAttrBase&) = default;
    RichTextAttrBase& operator=(const RichTextAttrBase&) = default;

    /// Copies this part, flags included, into the same part of another set.
    void CopySharedPartTo(RichTextAttrBase& other) const { other = *this; }
    /// The flags and every attribute of this part equal, set or not (by the attribute table).
    bool SharedPartEquals(const RichTextAttrBase& other) const;
    /// Sets the integer attributes the toolkit's set lacks to 0 (by the attribute table):
    /// spacings, bullet style and number, effects and outline level.
    void ResetIntegerAttributes();
    /// Gives one attribute its value and adds its flag.
    template <class Value> void SetFlagged(Value& field, const Value& value, long flag)
    {
        // The flag goes up whatever the value, so SetRightIndent(0) specifies an indent of 0
        // instead of leaving the indent open. Value is deduced from both arguments, so the field
        // and the new value must have exactly the same type.
        field = value;
        AddFlag(flag);
    }

    // 0 specifies nothing. A value below whose bit is down is a default or a leftover and should
    // not be taken as part of the style.
    long m_flags = 0;
    wxColour m_textColour;
    wxColour m_backgroundColour;
    wxTextAttrAlignment m_alignment = wxTEXT_ALIGNMENT_DEFAULT;
    wxArrayInt m_tabs;
    // Indents and paragraph spacings are in tenths of a millimetre, so 100 is one centimetre. The
    // setters accept any number; limits are applied only when the attribute table reads values
    // from XML.
    long m_leftIndent = 0;
    long m_leftSubIndent = 0;
    long m_rightIndent = 0;
    int m_paragraphSpacingAfter = 0;
    int m_paragraphSpacingBefore = 0;
    // In tenths of a line: 15 is one and a half lines.
    int m_lineSpacing = 0;
    int m_bulletStyle = 0;
    int m_bulletNumber = 0;
    int m_textEffects = 0;
    // The mask for m_textEffects, saying which of its bits the set specifies. The two are
    // compared, merged and written together.
    int m_textEffectFlags = 0;
    int m_outlineLevel = 0;
    wxString m_bulletText;
    wxString m_bulletFont;
    wxString m_bulletName;
    wxString m_url;
    wxString m_characterStyleName;
    wxString m_paragraphStyleName;
    wxString m_listStyleName;
};

} // namespace vellomy
