#include "richtext/RichTextWordAdvances.h"

#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextShapedClusters.h"

#include <fribidi.h>
#include <glib.h>
#include <pango/pango.h>

namespace vellomy
{

namespace
{

// Words of many texts in one font, kept within bounds: editing for hours keeps no more.
constexpr size_t MaxWords = 50000;
constexpr size_t MaxCharacters = 1 << 20;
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
        if (FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type) || type == FRIBIDI_TYPE_AN)
            return Flow::Mixed;
        leftToRight = leftToRight || FRIBIDI_IS_LTR_LETTER(type);
        rightToLeft = rightToLeft || FRIBIDI_IS_RTL_LETTER(type);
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

const RichTextWordAdvances::Word*
RichTextWordAdvances::Measured(wxDC& dc, DeferredFontSelection* deferred, std::wstring_view text)
{
    const auto found = m_words.find(text);
    if (found != m_words.end())
        return found->second.get();
    RichTextFontCache::Settle(dc, deferred);
    std::vector<ShapedCluster> clusters;
    if (!ShapeClusters(dc, wxString(text.data(), text.size()), clusters))
        return nullptr;
    auto word = std::make_unique<Word>();
    word->text.assign(text);
    word->flow = FlowOf(text);
    word->script = ScriptOf(text);
    word->advances.reserve(clusters.size());
    for (const ShapedCluster& cluster : clusters)
        word->advances.push_back(cluster.advance);
    m_characters += text.size();
    const std::wstring_view key = word->text;
    return m_words.emplace(key, std::move(word)).first->second.get();
}

bool RichTextWordAdvances::Measure(wxDC& dc, DeferredFontSelection* deferred, const wxString& text,
                                   size_t from, size_t to, int offset, int* widths)
{
    if (m_words.size() > MaxWords || m_characters > MaxCharacters)
    {
        m_words.clear();
        m_characters = 0;
    }
    const wchar_t* chars = text.wc_str();
    m_inPiece.clear();
    // Words end before a letter after a blank; the piece's first word also holds a letter, so
    // that punctuation or blanks at its start take their script from the letter as they do in
    // the piece.
    size_t start = from;
    bool lettered = false;
    for (size_t i = from; i < to; ++i)
    {
        lettered = lettered || OfAScript(chars[i]);
        if (i + 1 - start > MaxWordLength)
            return false;
        if (i + 1 < to &&
            !(lettered && chars[i] == L' ' && chars[i + 1] != L' ' && OfAScript(chars[i + 1])))
            continue;
        const Word* word = Measured(dc, deferred, std::wstring_view(chars + start, i + 1 - start));
        if (!word || word->flow == Flow::Mixed || word->script == NoScript ||
            (!m_inPiece.empty() &&
             (word->flow != m_inPiece.front()->flow || word->script != m_inPiece.front()->script)))
            return false;
        m_inPiece.push_back(word);
        start = i + 1;
        lettered = false;
    }
    // The context walks the clusters from the left and gives each position in turn the width up
    // to the end of its cluster; the positions past the last cluster get the whole width.
    long units = 0;
    size_t filled = 0;
    const auto add = [&](const Word* word)
    {
        for (const int advance : word->advances)
        {
            units += advance;
            widths[filled++] = offset + PANGO_PIXELS(units);
        }
    };
    if (!m_inPiece.empty() && m_inPiece.front()->flow == Flow::RightToLeft)
        for (auto word = m_inPiece.rbegin(); word != m_inPiece.rend(); ++word)
            add(*word);
    else
        for (const Word* word : m_inPiece)
            add(word);
    for (; filled < to - from; ++filled)
        widths[filled] = offset + PANGO_PIXELS(units);
    return true;
}

} // namespace vellomy
