#include "richtext/RichTextLevelRuns.h"

#include "richtext/RichTextDcTools.h"
#include "richtext/RichTextFontCache.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontutil.h>

#include <fribidi.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace vellomy
{

namespace
{

static_assert(sizeof(wchar_t) == sizeof(FriBidiChar), "the text's characters are code points");
static_assert(sizeof(FriBidiCharType) == sizeof(std::uint32_t));
static_assert(sizeof(FriBidiBracketType) == sizeof(std::uint32_t));
static_assert(sizeof(FriBidiLevel) == sizeof(signed char));

// As the words of text of one direction: a long text of a rich vocabulary has a hundred
// thousand distinct words, and editing for hours keeps no more.
constexpr size_t MaxWords = 1 << 18;
constexpr size_t MaxCharacters = 1 << 21;
// Longer stretches without a blank seldom come again: left to the context.
constexpr size_t MaxWordLength = 48;
// The words written right to left not known yet in as much of the text ahead are shaped in one
// go.
constexpr size_t LearnedAhead = 8192;

// Whether the character is a letter of a script: a word starts with one after a blank (a blank
// before punctuation or a digit takes its font from the character after it).
bool OfAScript(wchar_t c)
{
    const GUnicodeScript script = g_unichar_get_script(static_cast<gunichar>(c));
    return script != G_UNICODE_SCRIPT_COMMON && script != G_UNICODE_SCRIPT_INHERITED &&
           script != G_UNICODE_SCRIPT_UNKNOWN;
}

// Whether shaping could join the two characters, were they shaped together: the context shapes
// parts apart only where one of them joins nothing.
bool MayJoin(wchar_t before, wchar_t after)
{
    return fribidi_get_joining_type(static_cast<FriBidiChar>(before)) != FRIBIDI_JOINING_TYPE_U &&
           fribidi_get_joining_type(static_cast<FriBidiChar>(after)) != FRIBIDI_JOINING_TYPE_U;
}

// The paragraph's direction as the context takes it: from its first strong letter, left to right
// where it has none.
FriBidiParType ParagraphDirection(const FriBidiCharType* types, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        if (types[i] == FRIBIDI_TYPE_LTR)
            return FRIBIDI_PAR_LTR;
        if (types[i] == FRIBIDI_TYPE_RTL || types[i] == FRIBIDI_TYPE_AL)
            return FRIBIDI_PAR_RTL;
    }
    return FRIBIDI_PAR_LTR;
}

} // namespace

RichTextLevelRuns::RichTextLevelRuns() = default;

RichTextLevelRuns::~RichTextLevelRuns() = default;

bool RichTextLevelRuns::ResolveLevels(const wchar_t* text, size_t length)
{
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text);
    m_types.resize(length);
    auto* types = reinterpret_cast<FriBidiCharType*>(m_types.data());
    fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(length), types);
    bool rightToLeft = false;
    bool leftToRight = false;
    for (size_t i = 0; i < length; ++i)
    {
        // Tabs stop where the line puts them, and a line's end is no part of a word.
        if (FRIBIDI_IS_EXPLICIT(types[i]) || FRIBIDI_IS_ISOLATE(types[i]) ||
            FRIBIDI_IS_SEPARATOR(types[i]))
            return false;
        // Strong types by name: the library's letter macros test the wrong bits. Digits among
        // letters written right to left run the other way.
        rightToLeft = rightToLeft || types[i] == FRIBIDI_TYPE_RTL || types[i] == FRIBIDI_TYPE_AL ||
                      types[i] == FRIBIDI_TYPE_AN;
        leftToRight = leftToRight || types[i] == FRIBIDI_TYPE_LTR || FRIBIDI_IS_NUMBER(types[i]);
    }
    // Text that runs one way is its words side by side (RichTextWordAdvances).
    if (!rightToLeft || !leftToRight)
        return false;
    m_brackets.resize(length);
    auto* brackets = reinterpret_cast<FriBidiBracketType*>(m_brackets.data());
    fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(length), types, brackets);
    m_levels.resize(length);
    FriBidiParType direction = ParagraphDirection(types, length);
    return fribidi_get_par_embedding_levels_ex(types, brackets,
                                               static_cast<FriBidiStrIndex>(length), &direction,
                                               m_levels.data()) != 0;
}

void RichTextLevelRuns::ResolveScripts(const wchar_t* text, size_t length)
{
    std::string& utf8 = m_utf8;
    utf8.resize(length * 4);
    size_t bytes = 0;
    for (size_t i = 0; i < length; ++i)
        bytes +=
            static_cast<size_t>(g_unichar_to_utf8(static_cast<gunichar>(text[i]), &utf8[bytes]));
    utf8.resize(bytes);
    m_scripts.assign(length, PANGO_SCRIPT_COMMON);
    const std::unique_ptr<PangoScriptIter, decltype(&pango_script_iter_free)> scripts(
        pango_script_iter_new(utf8.data(), static_cast<int>(utf8.size())), pango_script_iter_free);
    size_t character = 0;
    do
    {
        const char* start = nullptr;
        const char* end = nullptr;
        PangoScript script = PANGO_SCRIPT_COMMON;
        pango_script_iter_get_range(scripts.get(), &start, &end, &script);
        for (const char* at = start; at < end && character < length;
             at = g_utf8_next_char(at), ++character)
            m_scripts[character] = script;
    } while (pango_script_iter_next(scripts.get()));
}

bool RichTextLevelRuns::Cut(const wchar_t* text, size_t length)
{
    if (!ResolveLevels(text, length))
        return false;
    ResolveScripts(text, length);
    m_parts.clear();
    bool lettered = false;
    for (size_t i = 0; i < length; ++i)
    {
        const bool newRun =
            i == 0 || m_levels[i] != m_levels[i - 1] || m_scripts[i] != m_scripts[i - 1];
        // Words written left to right may kern with the blank before them (Latin does), so
        // their runs are shaped whole; right-to-left ones are shaped word by word.
        const bool newWord = i > 0 && (m_levels[i] & 1) != 0 && lettered && text[i - 1] == L' ' &&
                             text[i] != L' ' && OfAScript(text[i]);
        if (newRun && i > 0 && MayJoin(text[i - 1], text[i]))
            return false;
        if (newRun || newWord)
        {
            m_parts.push_back(Part{i, i, m_levels[i], m_scripts[i], 0, 0});
            lettered = false;
        }
        lettered = lettered || OfAScript(text[i]);
        Part& part = m_parts.back();
        if (++part.end - part.start > MaxWordLength && (part.level & 1) != 0)
            return false;
    }
    return true;
}

void RichTextLevelRuns::MakeKey(const wchar_t* text, size_t length, bool rightToLeft, int script)
{
    m_key.assign(text, length);
    m_key += static_cast<wchar_t>(rightToLeft);
    m_key += static_cast<wchar_t>(script);
}

const RichTextLevelRuns::Shaped* RichTextLevelRuns::Find(std::wstring_view key,
                                                         std::uint64_t hash) const
{
    const std::uint32_t found =
        m_index.Find(key, hash, [this](std::uint32_t part) { return m_known[part].key; });
    return found == RichTextWordIndex::None ? nullptr : &m_known[found];
}

const RichTextLevelRuns::Shaped& RichTextLevelRuns::Keep(std::wstring_view key, std::uint64_t hash,
                                                         const int* advances, size_t count)
{
    Shaped shaped;
    shaped.key = m_kept.Keep(key);
    shaped.firstAdvance = static_cast<std::uint32_t>(m_advances.size());
    shaped.advances = static_cast<std::uint32_t>(count);
    m_advances.insert(m_advances.end(), advances, advances + count);
    m_characters += key.size();
    m_index.Add(hash);
    return m_known.emplace_back(shaped);
}

int RichTextLevelRuns::RightToLeftWordScript(std::wstring_view word)
{
    if (word.size() < 2 || word.size() > MaxWordLength || word.back() != L' ' ||
        !OfAScript(word.front()))
        return ClusterShaper::NoScript;
    GUnicodeScript found = G_UNICODE_SCRIPT_COMMON;
    for (const wchar_t c : word)
    {
        const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
        // Strong types by name: the library's letter macros test the wrong bits.
        if (type != FRIBIDI_TYPE_RTL && type != FRIBIDI_TYPE_AL && type != FRIBIDI_TYPE_NSM &&
            type != FRIBIDI_TYPE_WS && type != FRIBIDI_TYPE_ON && type != FRIBIDI_TYPE_CS)
            return ClusterShaper::NoScript;
        const GUnicodeScript script = g_unichar_get_script(static_cast<gunichar>(c));
        if (script == G_UNICODE_SCRIPT_COMMON || script == G_UNICODE_SCRIPT_INHERITED ||
            script == found)
            continue;
        if (found != G_UNICODE_SCRIPT_COMMON)
            return ClusterShaper::NoScript;
        found = script;
    }
    const FriBidiCharType first = fribidi_get_bidi_type(static_cast<FriBidiChar>(word.front()));
    return first == FRIBIDI_TYPE_RTL || first == FRIBIDI_TYPE_AL ? static_cast<int>(found)
                                                                 : ClusterShaper::NoScript;
}

void RichTextLevelRuns::LearnAhead(wxDC& dc, DeferredFontSelection* deferred, const wxString& text,
                                   size_t from)
{
    const wchar_t* chars = text.wc_str();
    if (chars == m_aheadText && from >= m_aheadFrom && from < m_aheadTo)
        return;
    m_aheadText = chars;
    m_aheadFrom = from;
    m_aheadTo = std::min(text.length(), from + LearnedAhead);
    m_together.clear();
    int together = ClusterShaper::NoScript;
    // A word ends where a blank meets what is not one; the one the stretch cuts is left out.
    size_t start = from;
    for (size_t i = from; i + 1 < m_aheadTo; ++i)
    {
        if (chars[i] != L' ' || chars[i + 1] == L' ')
            continue;
        const std::wstring_view word(chars + start, i + 1 - start);
        start = i + 1;
        const int script = RightToLeftWordScript(word);
        if (script == ClusterShaper::NoScript ||
            (together != ClusterShaper::NoScript && script != together))
            continue;
        MakeKey(word.data(), word.size(), true, script);
        if (Find(m_key, RichTextWordIndex::Hash(m_key)))
            continue;
        together = script;
        m_together.push_back(word);
    }
    std::sort(m_together.begin(), m_together.end());
    m_together.erase(std::unique(m_together.begin(), m_together.end()), m_together.end());
    if (m_together.size() < 2)
        return;
    RichTextFontCache::Settle(dc, deferred);
    if (!m_shaper.ShapeWords(dc, m_together, true, m_shaped, m_shapedCounts, together))
        return;
    const int* advances = m_shaped.data();
    for (size_t i = 0; i < m_together.size(); ++i)
    {
        MakeKey(m_together[i].data(), m_together[i].size(), true, together);
        Keep(m_key, RichTextWordIndex::Hash(m_key), advances, m_shapedCounts[i]);
        advances += m_shapedCounts[i];
    }
}

bool RichTextLevelRuns::ShapeParts(wxDC& dc, DeferredFontSelection* deferred, const wxString& text,
                                   size_t from)
{
    const wchar_t* chars = text.wc_str() + from;
    bool learned = false;
    for (Part& part : m_parts)
    {
        const bool rightToLeft = (part.level & 1) != 0;
        MakeKey(chars + part.start, part.end - part.start, rightToLeft, part.script);
        const std::uint64_t hash = RichTextWordIndex::Hash(m_key);
        const Shaped* found = Find(m_key, hash);
        if (!found && !learned)
        {
            learned = true;
            LearnAhead(dc, deferred, text, from);
            MakeKey(chars + part.start, part.end - part.start, rightToLeft, part.script);
            found = Find(m_key, hash);
        }
        if (!found)
        {
            RichTextFontCache::Settle(dc, deferred);
            if (!m_shaper.ShapeInScript(dc, wxString(chars + part.start, part.end - part.start),
                                        rightToLeft, part.script, m_shaped))
                return false;
            found = &Keep(m_key, hash, m_shaped.data(), m_shaped.size());
        }
        part.firstAdvance = found->firstAdvance;
        part.advances = found->advances;
    }
    return true;
}

void RichTextLevelRuns::ReorderParts()
{
    // From the highest level down to the lowest odd one, each stretch of parts at that level or
    // higher is reversed.
    int highest = 0;
    int lowestOdd = INT32_MAX;
    for (const Part& part : m_parts)
    {
        highest = std::max(highest, part.level);
        if (part.level & 1)
            lowestOdd = std::min(lowestOdd, part.level);
    }
    for (int level = highest; level >= lowestOdd; --level)
        for (auto at = m_parts.begin(); at != m_parts.end();)
        {
            if (at->level < level)
            {
                ++at;
                continue;
            }
            const auto end = std::find_if(at, m_parts.end(),
                                          [level](const Part& part) { return part.level < level; });
            std::reverse(at, end);
            at = end;
        }
}

void RichTextLevelRuns::ForgetAllIfFull()
{
    if (m_known.size() <= MaxWords && m_characters <= MaxCharacters)
        return;
    m_known.clear();
    m_index.Clear();
    m_kept.Clear();
    m_advances.clear();
    m_characters = 0;
    m_aheadText = nullptr;
}

bool RichTextLevelRuns::Measure(wxDC& dc, DeferredFontSelection* deferred, const wxString& text,
                                size_t from, size_t to, int offset, int* widths)
{
    ForgetAllIfFull();
    const wchar_t* chars = text.wc_str() + from;
    if (!Cut(chars, to - from) || !ShapeParts(dc, deferred, text, from))
        return false;
    ReorderParts();
    // The context walks the clusters from the left and gives each position in turn the width up
    // to the end of its cluster; the positions past the last cluster get the whole width.
    long units = 0;
    size_t filled = 0;
    for (const Part& part : m_parts)
    {
        const int* advance = m_advances.data() + part.firstAdvance;
        for (std::uint32_t i = 0; i < part.advances && filled < to - from; ++i)
        {
            units += advance[i];
            widths[filled++] = offset + PANGO_PIXELS(units);
        }
    }
    for (; filled < to - from; ++filled)
        widths[filled] = offset + PANGO_PIXELS(units);
    return true;
}

} // namespace vellomy
