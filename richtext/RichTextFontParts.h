// The five parts of a font that attribute sets flag one by one (face, size, weight, italic,
// underline): comparing and copying fonts part by part, named by their RT_ATTR_FONT_* flags.
#pragma once

#include "richtext/RichTextFont.h"

#include <array>

namespace vellomy
{

/// The flag of each font part, one by one.
extern const std::array<long, 5> RichTextFontPartFlags;

/// The font itself when valid, else the plain 12-point one (default family, normal style and
/// weight) that a single part is laid over.
RichTextFont ValidOrPlainFont(const RichTextFont& font);
/// True when the fonts agree on the part of the given flag.
bool FontPartEqual(const RichTextFont& a, const RichTextFont& b, long partFlag);
/// True when the fonts agree on every part named in the flags; other flags are ignored.
bool FontPartsEqual(const RichTextFont& a, const RichTextFont& b, long partFlags);
/// Gives the font the source's value of every part named in the flags.
void TakeFontParts(RichTextFont& font, const RichTextFont& source, long partFlags);

} // namespace vellomy
