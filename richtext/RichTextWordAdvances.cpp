#include "richtext/RichTextWordAdvances.h"

#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextShapedClusters.h"

#include <fribidi.h>
#include <glib.h>
#include <pango/pango.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace vellomy
{

namespace
{

// Words of many texts in one font, kept within bounds: a long text of a rich vocabulary has a
// hundred thousand distinct words, and editing for hours keeps no more.
constexpr size_t MaxWords = 1 << 18;
constexpr size_t MaxCharacters = 1 << 21;
// Longer stretches without a blank to part them (ideographs, Thai) seldom come again: such a
// piece is left to the context at once rather than shaped twice.
constexpr size_t MaxWordLength = 48;
// Shaping a word costs mostly what shaping anything costs: the words not known yet in as much of
// the text ahead are shaped in one go.
constexpr size_t LearnedAhead = 8192;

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

const RichTextWordAdvances::Word* RichTextWordAdvances::Find(std::wstring_view text) const
{
    const std::uint32_t found =
        m_index.Find(text, RichTextWordIndex::Hash(text),
                     [this](std::uint32_t word) { return m_words[word].text; });
    return found == RichTextWordIndex::None ? nullptr : &m_words[found];
}

const RichTextWordAdvances::Word& RichTextWordAdvances::Keep(std::wstring_view text, Flow flow,
                                                             const int* advances, size_t count)
{
    Word word;
    word.firstAdvance = static_cast<std::uint32_t>(m_advances.size());
    word.advances = static_cast<std::uint32_t>(count);
    word.flow = flow;
    word.script = ScriptOf(text);
    m_advances.insert(m_advances.end(), advances, advances + count);
    m_characters += text.size();
    word.text = m_kept.Keep(text);
    m_index.Add(RichTextWordIndex::Hash(text));
    return m_words.emplace_back(word);
}

void RichTextWordAdvances::ForgetAllIfFull()
{
    if (m_words.size() <= MaxWords && m_characters <= MaxCharacters)
        return;
    m_words.clear();
    m_index.Clear();
    m_kept.Clear();
    m_advances.clear();
    m_characters = 0;
    m_aheadText = nullptr;
    m_ahead.clear();
    m_aheadWords.clear();
}

const RichTextWordAdvances::Word*
RichTextWordAdvances::Known(wxDC& dc, DeferredFontSelection* deferred, std::wstring_view text)
{
    if (const Word* found = Find(text))
        return found;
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

bool RichTextWordAdvances::ShapesWithOthers(std::wstring_view text, Flow flow, int script)
{
    return text.size() > 1 && OfAScript(text.front()) && text.back() == L' ' &&
           FlowOf(text) == flow && ScriptOf(text) == script;
}

void RichTextWordAdvances::ShapeTogether(wxDC& dc, DeferredFontSelection* deferred)
{
    std::sort(m_together.begin(), m_together.end());
    m_together.erase(std::unique(m_together.begin(), m_together.end()), m_together.end());
    if (m_together.size() < 2)
        return;
    RichTextFontCache::Settle(dc, deferred);
    if (!m_shaper.ShapeWords(dc, m_together, m_togetherFlow == Flow::RightToLeft, m_shaped,
                             m_shapedCounts))
        return;
    const int* advances = m_shaped.data();
    for (size_t i = 0; i < m_together.size(); ++i)
    {
        Keep(m_together[i], m_togetherFlow, advances, m_shapedCounts[i]);
        advances += m_shapedCounts[i];
    }
}

const RichTextWordAdvances::Word* RichTextWordAdvances::Gather(std::wstring_view text)
{
    if (const Word* found = Find(text))
        return found;
    // The first word not known yet tells which others go with it.
    if (m_together.empty() && OfAScript(text.front()))
    {
        m_togetherFlow = FlowOf(text);
        m_togetherScript = ScriptOf(text);
    }
    if (m_togetherFlow != Flow::Mixed && m_togetherScript != NoScript &&
        ShapesWithOthers(text, m_togetherFlow, m_togetherScript))
        m_together.push_back(text);
    return nullptr;
}

void RichTextWordAdvances::LearnAhead(wxDC& dc, DeferredFontSelection* deferred,
                                      const wxString& text, size_t from)
{
    const wchar_t* chars = text.wc_str();
    if (chars == m_aheadText && from >= m_aheadFrom && from < m_aheadTo)
        return;
    m_aheadText = chars;
    m_aheadFrom = from;
    m_aheadTo = std::min(text.length(), from + LearnedAhead);
    m_together.clear();
    m_aheadWords.clear();
    if (!Split(chars, m_aheadFrom, m_aheadTo, m_ahead))
        m_ahead.clear();
    for (const std::wstring_view view : m_ahead)
        m_aheadWords.push_back(Gather(view));
    ShapeTogether(dc, deferred);
    for (size_t i = 0; i < m_ahead.size(); ++i)
        if (!m_aheadWords[i])
            m_aheadWords[i] = Find(m_ahead[i]);
}

const RichTextWordAdvances::Word* RichTextWordAdvances::FoundAhead(std::wstring_view text,
                                                                   size_t& next) const
{
    // The piece's words are those split ahead, but for the ones cut at its ends.
    const auto before = [](std::wstring_view word, const wchar_t* at)
    { return std::less<const wchar_t*>()(word.data(), at); };
    if (next == 0 || (next < m_ahead.size() && before(m_ahead[next], text.data())))
        next = static_cast<size_t>(
            std::lower_bound(m_ahead.begin() + static_cast<std::ptrdiff_t>(next), m_ahead.end(),
                             text.data(), before) -
            m_ahead.begin());
    if (next >= m_ahead.size() || m_ahead[next].data() != text.data() ||
        m_ahead[next].size() != text.size())
        return nullptr;
    // A text changed where it stands keeps its place: the word found then must still be there.
    const Word* word = m_aheadWords[next];
    return word && word->text == text ? word : nullptr;
}

bool RichTextWordAdvances::Learn(wxDC& dc, DeferredFontSelection* deferred)
{
    std::vector<const Word*>& words = m_inPieceWords;
    words.clear();
    m_together.clear();
    size_t ahead = 0;
    for (const std::wstring_view view : m_inPiece)
    {
        const Word* found = FoundAhead(view, ahead);
        words.push_back(found ? found : Gather(view));
    }
    if (m_together.size() > 1)
        ShapeTogether(dc, deferred);
    for (size_t i = 0; i < words.size(); ++i)
    {
        if (!words[i])
            words[i] = Known(dc, deferred, m_inPiece[i]);
        if (!words[i])
            return false;
    }
    return true;
}

bool RichTextWordAdvances::Measure(wxDC& dc, DeferredFontSelection* deferred, const wxString& text,
                                   size_t from, size_t to, int offset, int* widths)
{
    ForgetAllIfFull();
    const wchar_t* chars = text.wc_str();
    LearnAhead(dc, deferred, text, from);
    if (!Split(chars, from, to, m_inPiece) || !Learn(dc, deferred))
        return false;
    const Word* first = nullptr;
    const std::vector<const Word*>& words = m_inPieceWords;
    for (const Word* word : words)
    {
        if (word->flow == Flow::Mixed || word->script == NoScript ||
            (first && (word->flow != first->flow || word->script != first->script)))
            return false;
        if (!first)
            first = word;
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
