/*
 * Learns from Pango's own itemizing which font a character is drawn in, and numbers the fonts from
 * 0 in the order they are met. FontOf answers from its tables and goes to Ask just for a character
 * without an entry. Ask adds to the held fonts and to the samples in step, so that one number
 * indexes both.
 */
#include "richtext/RichTextCharacterFonts.h"

#include "richtext/RichTextDcTools.h"
#include "richtext/RichTextShapedClusters.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontutil.h>

#include <glib.h>
#include <pango/pangocairo.h>

namespace vellomy
{

namespace
{

// More fonts than this in one font's text are not told apart (their characters are left to the
// context): a text draws on a handful.
constexpr size_t MostFonts = 100;

void Unref(gpointer object)
{
    g_object_unref(object);
}

} // namespace

struct RichTextCharacterFonts::Pango
{
    OwnedPangoContext context;
    std::unique_ptr<PangoAttrList, decltype(&pango_attr_list_unref)> attributes{
        pango_attr_list_new(), pango_attr_list_unref};
    // The fonts met, each held so that Pango gives the same one again, and the set's first.
    std::vector<std::unique_ptr<PangoFont, decltype(&Unref)>> fonts;
    std::unique_ptr<PangoFont, decltype(&Unref)> first{nullptr, Unref};
};

RichTextCharacterFonts::RichTextCharacterFonts() : m_pango(std::make_unique<Pango>()) {}

RichTextCharacterFonts::~RichTextCharacterFonts() = default;

bool RichTextCharacterFonts::IsWideBlank(wchar_t c)
{
    // The Unicode category decides: the no-break space U+00A0 and the ideographic space U+3000 are
    // blanks, the zero-width space U+200B is not.
    return g_unichar_type(static_cast<gunichar>(c)) == G_UNICODE_SPACE_SEPARATOR;
}

int RichTextCharacterFonts::FontOf(wxDC& dc, wchar_t c)
{
    const auto v = static_cast<std::uint32_t>(c);
    // The first character from 0x100 up grows the table from 256 to 65536 entries; resizing keeps
    // the answers already there.
    if (v < 0x10000)
    {
        // Latin text asks for the first 256 alone.
        if (v >= m_plane.size())
            m_plane.resize(v < 0x100 ? 0x100 : 0x10000, NotAsked);
        std::int8_t& known = m_plane[v];
        // Unknown (-1) is stored like any answer and differs from NotAsked (-2), so a character
        // that got no number is not asked about again. Font numbers stay below MostFonts and so
        // fit the eight bits.
        if (known == NotAsked)
            known = static_cast<std::int8_t>(Ask(dc, c));
        return known;
    }
    const auto found = m_others.find(c);
    if (found != m_others.end())
        return found->second;
    return m_others.emplace(c, Ask(dc, c)).first->second;
}

int RichTextCharacterFonts::Ask(wxDC& dc, wchar_t c)
{
    PangoContext* context = PangoContextAsTheLayouts(dc, m_pango->context);
    if (!context)
        return Unknown;
    const PangoFontDescription* description = pango_context_get_font_description(context);
    // Loaded once and held, so that a font met later can be recognised as the set's first by its
    // pointer.
    if (!m_pango->first)
        m_pango->first.reset(pango_context_load_font(context, description));
    const wxString text(c);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    GList* items = pango_itemize(context, utf8.data(), 0, static_cast<int>(utf8.length()),
                                 m_pango->attributes.get(), nullptr);
    // The item owns this reference to the font, so a font that is kept needs its own reference
    // before the list is freed below.
    PangoFont* taken = items ? static_cast<const PangoItem*>(items->data)->analysis.font : nullptr;
    int number = Unknown;
    for (size_t i = 0; taken && i < m_pango->fonts.size() && number == Unknown; ++i)
        if (m_pango->fonts[i].get() == taken)
            number = static_cast<int>(i);
    if (taken && number == Unknown && m_pango->fonts.size() < MostFonts)
    {
        number = static_cast<int>(m_pango->fonts.size());
        m_pango->fonts.emplace_back(static_cast<PangoFont*>(g_object_ref(taken)), Unref);
        m_samples.push_back(c);
        if (taken == m_pango->first.get())
            m_first = number;
    }
    g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
    return number;
}

} // namespace vellomy
