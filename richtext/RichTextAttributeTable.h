// The attribute list of the rich-text attribute sets, in one table that combining, collecting,
// comparing, resetting and the XML writer and reader walk.
#pragma once

#include "richtext/RichTextAttrBase.h"
#include "richtext/RichTextStyleValues.h"

#include <array>
#include <string>

namespace vellomy
{

class wxTextAttrEx;

/// Where the XML writer's rows put their attributes, each as a blank and name="value".
class RichTextStyleOut
{
public:
    /// A value of ASCII characters that need no escaping (numbers, colours, tab lists).
    virtual void Plain(RichTextStyleValues::Attribute name, const std::string& value) = 0;
    /// A value of any text, escaped and in the output encoding.
    virtual void Text(RichTextStyleValues::Attribute name, const wxString& value) = 0;
    void Number(RichTextStyleValues::Attribute name, long value)
    {
        Plain(name, std::to_string(value));
    }

protected:
    ~RichTextStyleOut() = default;
};

/// The walks over the table in which a row takes part, or-ed.
enum RichTextAttributeWalk : int
{
    /// Laid over a set (wxRichTextAttr::Apply, wxRichTextApplyStyle) through `has`, `same` and
    /// `take`.
    RT_WALK_COMBINE = 0x1,
    /// Collected over a range (CollectStyle) through the same three.
    RT_WALK_COLLECT = 0x2,
    /// Compared by `same` where the flags name it (wxTextAttrEqPartial).
    RT_WALK_COMPARE_NAMED = 0x4,
    /// Compared by `same` in the full comparison (wxTextAttrEq).
    RT_WALK_COMPARE_ALL = 0x8
};

/// One attribute: its flag, its XML attribute, and how the walks test, compare and copy it and
/// write and read it. Function pointers are null where a walk keeps its own code.
struct RichTextAttributeRow
{
    long flag;
    /// The XML attribute it is written as (the first of several for some).
    RichTextStyleValues::Attribute xmlName;
    /// Written and read on paragraphs only; the others on text runs too.
    bool paragraphOnly;
    /// The walks of RichTextAttributeWalk that use this row.
    int walks;
    /// Numbers outside [low, high] are not read.
    int low;
    int high;
    /// The set specifies the attribute (its flag, with the extra rules of its kind).
    bool (RichTextAttrBase::*has)() const;
    /// The two sets hold the same value (null for the font, which the shared part lacks).
    bool (*same)(const RichTextAttrBase& a, const RichTextAttrBase& b);
    /// Gives `to` the value of `from` and adds the flag.
    void (*take)(RichTextAttrBase& to, const RichTextAttrBase& from);
    /// Writes the attribute when the set holds it.
    void (*write)(const RichTextAttributeRow& row, const wxTextAttrEx& attr, RichTextStyleOut& out);
    /// Reads the attribute when the element has it.
    void (*read)(const RichTextAttributeRow& row, wxTextAttrEx& attr,
                 const RichTextStyleValues& values);
    /// Sets an integer attribute of the extension to 0, its flag untouched; null for the
    /// attributes that the toolkit's attribute set shares and for the others.
    void (*resetInteger)(RichTextAttrBase& attr);

    bool In(RichTextAttributeWalk walk) const { return (walks & walk) != 0; }
};

constexpr size_t RichTextAttributeCount = 21;

/// Every attribute, in the order the XML writer writes them: those of text runs first, then
/// those of paragraphs.
extern const std::array<RichTextAttributeRow, RichTextAttributeCount> RichTextAttributes;

} // namespace vellomy
