#pragma once
// Which font of a font's set each character of its text is drawn in: text of one script mixes in
// characters that the chosen font lacks (ideographs and their punctuation among Latin words), and
// what a character measures depends on the font it takes.
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class wxDC;

namespace vellomy
{

/// The fonts that the characters of a text in one font on one kind of context take, told apart
/// by small numbers. Pango gives a character the first font of the set that holds it, whatever
/// stands beside it; a blank (IsBlank) instead takes the font of a character beside it, and is
/// never asked for here.
class RichTextCharacterFonts
{
public:
    static constexpr int Unknown = -1;

    RichTextCharacterFonts();
    ~RichTextCharacterFonts();
    RichTextCharacterFonts(const RichTextCharacterFonts&) = delete;
    RichTextCharacterFonts& operator=(const RichTextCharacterFonts&) = delete;

    /// Whether the character is a blank, which takes its neighbour's font.
    static bool IsBlank(wchar_t c) { return c < 0xA0 ? c == L' ' : IsWideBlank(c); }

    /// The number of the font the character takes (not a blank), asked of Pango the first time;
    /// Unknown where the context draws through no Pango layout. The context holds the font.
    int FontOf(wxDC& dc, wchar_t c);
    /// What FontOf gave for the character where it has been asked, else Unknown; asks nothing.
    int KnownFontOf(wchar_t c) const
    {
        const auto v = static_cast<std::uint32_t>(c);
        return v < m_plane.size() && m_plane[v] >= 0 ? m_plane[v] : Unknown;
    }
    /// A character that takes the font numbered `font` (a number FontOf gave).
    wchar_t SampleOf(int font) const { return m_samples[static_cast<size_t>(font)]; }
    /// Whether the font numbered `font` is the set's first, the one asked for.
    bool IsFirst(int font) const { return font == m_first; }

private:
    static bool IsWideBlank(wchar_t c);
    int Ask(wxDC& dc, wchar_t c);

    struct Pango;
    std::unique_ptr<Pango> m_pango;
    // The basic plane's characters by their value, NotAsked until asked; the others in a map.
    static constexpr std::int8_t NotAsked = -2;
    std::vector<std::int8_t> m_plane;
    std::unordered_map<wchar_t, int> m_others;
    std::vector<wchar_t> m_samples;
    int m_first = Unknown;
};

} // namespace vellomy
