// Laying attribute sets over each other, comparing them, and the numbering helpers of bullets.
#pragma once

#include "richtext/RichTextFont.h"
#include "richtext/wxRichTextAttr.h"
#include "richtext/wxTextAttrEx.h"

#include <wx/dynarray.h>
#include <wx/font.h>
#include <wx/string.h>

namespace vellomy
{

/// Value A takes B's bits where flags B is set; flags A gains flags B.
bool wxRichTextCombineBitlists(int& valueA, int valueB, int& flagsA, int flagsB);
/// True when A and B agree on every bit of flags.
bool wxRichTextBitlistsEqPartial(int valueA, int valueB, int flags);

/// destination = destination.Combine(style, compareWith).
bool wxRichTextApplyStyle(wxRichTextAttr& destination, const wxRichTextAttr& style,
                          wxRichTextAttr* compareWith = nullptr);
/// Lays a flat style over an extended set (only what the comparison set lacks or differs in).
bool wxRichTextApplyStyle(wxTextAttrEx& destination, const wxRichTextAttr& style,
                          wxRichTextAttr* compareWith = nullptr);
/// Lays an extended style over an extended set.
bool wxRichTextApplyStyle(wxTextAttrEx& destination, const wxTextAttrEx& style);
/// The flat destination through the extended form.
bool wxRichTextApplyStyle(wxRichTextAttr& destination, const wxTextAttrEx& style);

/// True when the sets agree on every attribute named in flags; font parts need A's font.
bool wxTextAttrEqPartial(const wxTextAttrEx& first, const wxRichTextAttr& second, int flags);
/// The same for two extended sets; font parts are compared only when both fonts are valid.
bool wxTextAttrEqPartial(const wxTextAttrEx& first, const wxTextAttrEx& second, int flags);

/// Full comparison of an extended and a flat set (URL and most flags not compared).
bool wxTextAttrEq(const wxTextAttrEx& first, const wxRichTextAttr& second);
/// Full equality of two extended sets.
bool wxTextAttrEq(const wxTextAttrEx& first, const wxTextAttrEx& second);

/// Applies the paragraph part of the style onto paragraphStyle and its character part onto
/// characterStyle.
bool wxRichTextSplitParaCharStyles(const wxTextAttrEx& style, wxTextAttrEx& paragraphStyle,
                                   wxTextAttrEx& characterStyle);
/// Clears from the destination the flags the style has; the values stay.
bool wxRichTextRemoveStyle(wxTextAttrEx& destination, const wxRichTextAttr& style);
/// Gives the set a font while keeping its flags as they were.
void wxSetFontPreservingStyles(wxTextAttrEx& attr, const RichTextFont& font);
void wxSetFontPreservingStyles(wxTextAttrEx& attr, const ::wxFont& font);
/// Same number of stops, same values in order.
bool wxRichTextTabsEq(const wxArrayInt& tabs1, const wxArrayInt& tabs2);

/// The Roman numeral of n: "0" for 0 and negatives, "" for -1, decimal digits above 3999 (a
/// stored bullet number can be huge, and one "M" per thousand would grow without bound).
wxString wxRichTextDecimalToRoman(long n);

} // namespace vellomy
