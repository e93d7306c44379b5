// Flag words and codes of the rich text buffer. They keep the values of the stored rich-text
// format and of the attribute sets; the toolkit's own wxTEXT_ATTR_* masks differ (its font mask
// includes pixel size, family and encoding, and it gives 0x10000000 another meaning), so the
// buffer uses only these names.
#pragma once

namespace vellomy
{

/// Attribute flags of wxTextAttrEx and wxRichTextAttr: which attributes a set specifies.
enum RichTextAttrFlag : long
{
    RT_ATTR_TEXT_COLOUR = 0x1,
    RT_ATTR_BACKGROUND_COLOUR = 0x2,
    RT_ATTR_FONT_FACE = 0x4,
    RT_ATTR_FONT_SIZE = 0x8,
    RT_ATTR_FONT_WEIGHT = 0x10,
    RT_ATTR_FONT_ITALIC = 0x20,
    RT_ATTR_FONT_UNDERLINE = 0x40,
    RT_ATTR_FONT = 0x7C,
    RT_ATTR_ALIGNMENT = 0x80,
    RT_ATTR_LEFT_INDENT = 0x100,
    RT_ATTR_RIGHT_INDENT = 0x200,
    RT_ATTR_TABS = 0x400,
    RT_ATTR_PARA_SPACING_AFTER = 0x800,
    RT_ATTR_PARA_SPACING_BEFORE = 0x1000,
    RT_ATTR_LINE_SPACING = 0x2000,
    RT_ATTR_CHARACTER_STYLE_NAME = 0x4000,
    RT_ATTR_PARAGRAPH_STYLE_NAME = 0x8000,
    RT_ATTR_LIST_STYLE_NAME = 0x10000,
    RT_ATTR_BULLET_STYLE = 0x20000,
    RT_ATTR_BULLET_NUMBER = 0x40000,
    RT_ATTR_BULLET_TEXT = 0x80000,
    RT_ATTR_BULLET_NAME = 0x100000,
    RT_ATTR_BULLET = 0x1E0000,
    RT_ATTR_URL = 0x200000,
    RT_ATTR_PAGE_BREAK = 0x400000,
    RT_ATTR_EFFECTS = 0x800000,
    RT_ATTR_OUTLINE_LEVEL = 0x1000000,
    // Attributes that belong to text runs and to paragraphs; the page break is in neither.
    RT_ATTR_CHARACTER = 0xA0407F,
    RT_ATTR_PARAGRAPH = 0x11FBF80,
    // On a fragment's own attributes: inserting it keeps the first paragraph's style (undo of a
    // deleted paragraph end).
    RT_ATTR_KEEP_FIRST_PARA_STYLE = 0x10000000
};

/// Bullet style bits.
enum RichTextBulletStyle : long
{
    RT_BULLET_NONE = 0x0,
    RT_BULLET_ARABIC = 0x1,
    RT_BULLET_LETTERS_UPPER = 0x2,
    RT_BULLET_LETTERS_LOWER = 0x4,
    RT_BULLET_ROMAN_UPPER = 0x8,
    RT_BULLET_ROMAN_LOWER = 0x10,
    RT_BULLET_SYMBOL = 0x20,
    RT_BULLET_BITMAP = 0x40,
    RT_BULLET_PARENTHESES = 0x80,
    RT_BULLET_PERIOD = 0x100,
    RT_BULLET_STANDARD = 0x200,
    RT_BULLET_RIGHT_PARENTHESIS = 0x400,
    RT_BULLET_OUTLINE = 0x800,
    RT_BULLET_ALIGN_RIGHT = 0x1000,
    RT_BULLET_ALIGN_CENTRE = 0x2000
};

/// Text effect bits.
enum RichTextEffect : long
{
    RT_EFFECT_CAPITALS = 0x1,
    RT_EFFECT_STRIKETHROUGH = 0x4,
    RT_EFFECT_SUPERSCRIPT = 0x100,
    RT_EFFECT_SUBSCRIPT = 0x200
};

/// Flags of SetStyle and the list operations.
enum RichTextSetStyleFlag : int
{
    RT_SETSTYLE_NONE = 0x0,
    RT_SETSTYLE_WITH_UNDO = 0x01,
    RT_SETSTYLE_OPTIMIZE = 0x02,
    RT_SETSTYLE_PARAGRAPHS_ONLY = 0x04,
    RT_SETSTYLE_CHARACTERS_ONLY = 0x08,
    RT_SETSTYLE_RENUMBER = 0x10,
    RT_SETSTYLE_SPECIFY_LEVEL = 0x20,
    RT_SETSTYLE_RESET = 0x40,
    RT_SETSTYLE_REMOVE = 0x80
};

/// Flags of the buffer's insert operations.
enum RichTextInsertFlag : int
{
    RT_INSERT_NONE = 0x0,
    RT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE = 0x01,
    RT_INSERT_INTERACTIVE = 0x02
};

/// Results of HitTest, or-ed.
enum RichTextHitTest : int
{
    RT_HITTEST_NONE = 0x01,
    RT_HITTEST_BEFORE = 0x02,
    RT_HITTEST_AFTER = 0x04,
    RT_HITTEST_OUTSIDE = 0x10
};

/// Measuring flags of GetRangeSize, or-ed.
enum RichTextMeasureFlag : int
{
    RT_MEASURE_FORMATTED = 0x0,
    RT_MEASURE_UNFORMATTED = 0x02,
    RT_MEASURE_CACHE_SIZE = 0x04,
    RT_MEASURE_HEIGHT_ONLY = 0x08
};

/// Layout style bits of the paragraph layout box.
enum RichTextLayoutFlag : int
{
    RT_LAYOUT_FIXED_WIDTH = 0x01,
    RT_LAYOUT_VARIABLE_HEIGHT = 0x08,
    RT_LAYOUT_SPECIFIED_RECT = 0x10
};

/// Kinds of undoable action.
enum wxRichTextCommandId
{
    wxRICHTEXT_INSERT = 0,
    wxRICHTEXT_DELETE = 1,
    wxRICHTEXT_CHANGE_STYLE = 2
};

/// The character that breaks a line inside a paragraph.
constexpr wchar_t wxRichTextLineBreakChar = 29;

} // namespace vellomy
