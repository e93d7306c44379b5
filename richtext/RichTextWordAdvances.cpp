#include "richtext/RichTextWordAdvances.h"

#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextShapedClusters.h"

#include <fribidi.h>
#include <glib.h>
#include <pango/pango.h>

#include <algorithm>
#include <cstring>

namespace vellomy
{

namespace
{

// Words of many texts in one font, kept within bounds: a long text of a rich vocabulary has a
// hundred thousand distinct words, and editing for hours keeps no more.
constexpr size_t MaxWords = 1 << 18;
constexpr size_t MaxCharacters = 1 << 21;
constexpr size_t BlockCharacters = 1 << 16;
// Longer stretches without a blank to part them (ideographs, Thai) seldom come again: such a
// piece is left to the context at once rather than shaped twice.
constexpr size_t MaxWordLength = 48;

// Whether the character is a letter of a script. A word starts with one after a blank: a blank
// before punctuation, a digit, a mark or an invisible joiner may take its font or its shaping
// from the character after it, and stays in one word with that.
bool OfAScript(wchar_t c)
{
    const GUnicodeScript script = g_unichar_get_script(static_cast<gunichar>(c));
    return script != G_UNICODE_SCRIPT_COMMON && script != G_UNICODE_SCRIPT_INHERITED &&
           script != G_UNICODE_SCRIPT_UNKNOWN;
}

} // namespace

RichTextWordAdvances::Flow RichTextWordAdvances::FlowOf(std::wstring_view text)
{
    bool leftToRight = false;
    bool rightToLeft = false;
    bool numbers = false;
    for (const wchar_t c : text)
    {
        const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
        // Tabs stop where the line puts them, and a line's end is no part of a word.
        if (FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type) || FRIBIDI_IS_SEPARATOR(type) ||
            type == FRIBIDI_TYPE_AN)
            return Flow::Mixed;
        // Strong types by name: the library's letter macros test the wrong bits.
        leftToRight = leftToRight || type == FRIBIDI_TYPE_LTR;
        rightToLeft = rightToLeft || type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
        numbers = numbers || FRIBIDI_IS_NUMBER(type);
    }
    // Right to left with the words reversed only where every word holds a letter that runs so
    // and none of another kind: blanks and punctuation alone, or digits, lie otherwise.
    if (rightToLeft)
        return leftToRight || numbers ? Flow::Mixed : Flow::RightToLeft;
    return Flow::LeftToRight;
}

int RichTextWordAdvances::ScriptOf(std::wstring_view text)
{
    GUnicodeScript found = G_UNICODE_SCRIPT_COMMON;
    for (const wchar_t c : text)
    {
        const GUnicodeScript script = g_unichar_get_script(static_cast<gunichar>(c));
        if (script == G_UNICODE_SCRIPT_COMMON || script == G_UNICODE_SCRIPT_INHERITED ||
            script == found)
            continue;
        if (found != G_UNICODE_SCRIPT_COMMON)
            return NoScript;
        found = script;
    }
    return found == G_UNICODE_SCRIPT_COMMON ? NoScript : found;
}

bool RichTextWordAdvances::Split(const wchar_t* text, size_t from, size_t to,
                                 std::vector<std::wstring_view>& words)
{
    words.clear();
    // Words end before a letter after a blank; the first word also holds a letter, so that
    // punctuation or blanks at its start take their script from the letter as they do in the
    // piece.
    size_t start = from;
    bool lettered = false;
    for (size_t i = from; i < to; ++i)
    {
        lettered = lettered || OfAScript(text[i]);
        if (i + 1 - start > MaxWordLength)
            return false;
        if (i + 1 < to &&
            !(lettered && text[i] == L' ' && text[i + 1] != L' ' && OfAScript(text[i + 1])))
            continue;
        words.emplace_back(text + start, i + 1 - start);
        start = i + 1;
        lettered = false;
    }
    return true;
}

const RichTextWordAdvances::Word& RichTextWordAdvances::Keep(std::wstring_view text, Flow flow,
                                                             const int* advances, size_t count)
{
    if (m_blocks.empty() || m_blockUsed + text.size() > BlockCharacters)
    {
        m_blocks.push_back(std::make_unique<wchar_t[]>(BlockCharacters));
        m_blockUsed = 0;
    }
    wchar_t* kept = m_blocks.back().get() + m_blockUsed;
    std::copy(text.begin(), text.end(), kept);
    m_blockUsed += text.size();
    Word word;
    word.firstAdvance = static_cast<std::uint32_t>(m_advances.size());
    word.advances = static_cast<std::uint32_t>(count);
    word.flow = flow;
    word.script = ScriptOf(text);
    m_advances.insert(m_advances.end(), advances, advances + count);
    m_characters += text.size();
    return m_words.emplace(std::wstring_view(kept, text.size()), word).first->second;
}

void RichTextWordAdvances::ForgetAllIfFull()
{
    if (m_words.size() <= MaxWords && m_characters <= MaxCharacters)
        return;
    m_words.clear();
    m_blocks.clear();
    m_blockUsed = 0;
    m_advances.clear();
    m_characters = 0;
}

const RichTextWordAdvances::Word*
RichTextWordAdvances::Known(wxDC& dc, DeferredFontSelection* deferred, std::wstring_view text)
{
    const auto found = m_words.find(text);
    if (found != m_words.end())
        return &found->second;
    const Flow flow = FlowOf(text);
    std::vector<int>& advances = m_shaped;
    advances.clear();
    if (flow != Flow::Mixed)
    {
        RichTextFontCache::Settle(dc, deferred);
        if (!m_shaper.Shape(dc, wxString(text.data(), text.size()), flow == Flow::RightToLeft,
                            advances))
            return nullptr;
    }
    return &Keep(text, flow, advances.data(), advances.size());
}

bool RichTextWordAdvances::Measure(wxDC& dc, DeferredFontSelection* deferred, const wxString& text,
                                   size_t from, size_t to, int offset, int* widths)
{
    ForgetAllIfFull();
    const wchar_t* chars = text.wc_str();
    if (!Split(chars, from, to, m_inPiece))
        return false;
    const Word* first = nullptr;
    std::vector<const Word*>& words = m_inPieceWords;
    words.clear();
    for (const std::wstring_view view : m_inPiece)
    {
        const Word* known = Known(dc, deferred, view);
        if (!known)
            return false;
        const Word& word = *known;
        if (word.flow == Flow::Mixed || word.script == NoScript ||
            (first && (word.flow != first->flow || word.script != first->script)))
            return false;
        if (!first)
            first = &word;
        words.push_back(&word);
    }
    // The context walks the clusters from the left and gives each position in turn the width up
    // to the end of its cluster; the positions past the last cluster get the whole width.
    long units = 0;
    size_t filled = 0;
    const auto add = [&](const Word* word)
    {
        const int* advance = m_advances.data() + word->firstAdvance;
        for (std::uint32_t i = 0; i < word->advances && filled < to - from; ++i)
        {
            units += advance[i];
            widths[filled++] = offset + PANGO_PIXELS(units);
        }
    };
    if (first && first->flow == Flow::RightToLeft)
        std::for_each(words.rbegin(), words.rend(), add);
    else
        std::for_each(words.begin(), words.end(), add);
    for (; filled < to - from; ++filled)
        widths[filled] = offset + PANGO_PIXELS(units);
    return true;
}

} // namespace vellomy
