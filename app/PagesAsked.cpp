#include "app/PagesAsked.h"

#include "puzzles/ShownValue.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <climits>

namespace vellomy
{
namespace
{

// The runs and the entries a message names; those beyond are counted.
constexpr size_t NamedInMessage = 10;

// Pages and ranges as the field's examples show them.
const char* const FieldExamples = "such as 1-3 or 7";

// A page number: digits alone, blanks around them allowed, from 1 on.
bool ReadPage(wxString text, int& page)
{
    text.Trim(true).Trim(false);
    if (text.empty() || text.length() > 10 ||
        !std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; }))
        return false;
    unsigned long long number = 0;
    if (!text.ToULongLong(&number) || number < 1 || number > INT_MAX)
        return false;
    page = static_cast<int>(number);
    return true;
}

// The dialog's own hint writes its ranges with an en dash.
bool IsDash(wxUniChar c)
{
    return c == '-' || c == wxUniChar(0x2013);
}

// One entry of the field that is not empty: a page or a range, read whole or not at all.
bool ReadEntry(const wxString& entry, PagesAsked::Range& range)
{
    const auto dash = std::find_if(entry.begin(), entry.end(), IsDash);
    if (dash == entry.end())
    {
        int page = 0;
        if (!ReadPage(entry, page))
            return false;
        range = PagesAsked::Range{page, page};
        return true;
    }
    if (std::find_if(std::next(dash), entry.end(), IsDash) != entry.end())
        return false;
    const wxString start(entry.begin(), dash);
    const wxString end(std::next(dash), entry.end());
    int first = 1, last = 0;
    const bool openStart = wxString(start).Trim(true).Trim(false).empty();
    const bool openEnd = wxString(end).Trim(true).Trim(false).empty();
    if ((openStart && openEnd) || (!openStart && !ReadPage(start, first)) ||
        (!openEnd && !ReadPage(end, last)))
        return false;
    range = openEnd ? PagesAsked::Range{first, 0}
                    : PagesAsked::Range{std::min(first, last), std::max(first, last)};
    return true;
}

// "a", "a and b", "a, b and c", "a, b, ... and 3 other pages": the items named, then how many
// more there are of `one` (`many` for several).
wxString ListText(const std::vector<wxString>& items, long long others, const char* one,
                  const char* many)
{
    wxString text;
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (i > 0)
            text += (i + 1 == items.size() && others == 0) ? " and " : ", ";
        text += items[i];
    }
    if (others > 0)
        text += wxString::Format(" and %lld other %s", others, others == 1 ? one : many);
    return text;
}

wxString RunText(const PagesAsked::Range& run)
{
    return run.first == run.last ? wxString::Format("%d", run.first)
                                 : wxString::Format("%d to %d", run.first, run.last);
}

// "13", "13 and 15 to 20", "13, 15 and 17", "13, 15, ... and 40 other pages".
wxString RunsText(const std::vector<PagesAsked::Range>& runs)
{
    const size_t named = std::min(runs.size(), NamedInMessage);
    std::vector<wxString> texts;
    for (size_t i = 0; i < named; ++i)
        texts.push_back(RunText(runs[i]));
    long long others = 0;
    for (size_t i = named; i < runs.size(); ++i)
        others += static_cast<long long>(runs[i].last) - runs[i].first + 1;
    return ListText(texts, others, "page", "pages");
}

wxString PagesText(int pages)
{
    return pages == 1 ? wxString("1 page") : wxString::Format("%d pages", pages);
}

// Pages and ranges in order, overlapping and adjacent ones joined.
std::vector<PagesAsked::Range> Joined(std::vector<PagesAsked::Range> ranges)
{
    std::sort(ranges.begin(), ranges.end(),
              [](const PagesAsked::Range& a, const PagesAsked::Range& b)
              { return a.first < b.first; });
    std::vector<PagesAsked::Range> runs;
    for (const PagesAsked::Range& range : ranges)
        if (!runs.empty() && range.first <= runs.back().last + 1LL)
            runs.back().last = std::max(runs.back().last, range.last);
        else
            runs.push_back(range);
    return runs;
}

} // namespace

PagesAsked PagesAsked::Read(const wxString& typed, int pages)
{
    std::vector<Range> asked;
    std::vector<wxString> unread;
    wxStringTokenizer entries(typed, ",", wxTOKEN_RET_EMPTY_ALL);
    while (entries.HasMoreTokens())
    {
        wxString entry = entries.GetNextToken();
        entry.Trim(true).Trim(false);
        if (entry.empty())
            continue;
        Range range;
        if (ReadEntry(entry, range))
            asked.push_back(range);
        else
            unread.push_back(entry);
    }
    return PagesAsked(std::move(asked), pages, std::move(unread));
}

wxString PagesAsked::NothingPrintedMessage(int pages)
{
    return "Nothing was printed: the pages chosen are not in the document, which has only " +
           PagesText(pages) + ".";
}

PagesAsked::PagesAsked(std::vector<Range> asked, int pages, std::vector<wxString> unread)
    : m_asked(std::move(asked)), m_pages(pages), m_unread(std::move(unread))
{
}

wxString PagesAsked::Field() const
{
    std::vector<Range> inDocument;
    for (const Range& range : m_asked)
    {
        const int last = range.last == 0 ? m_pages : std::min(range.last, m_pages);
        if (range.first <= last)
            inDocument.push_back(Range{range.first, last});
    }
    wxString field;
    for (const Range& run : Joined(inDocument))
    {
        if (!field.empty())
            field += ',';
        field += run.first == run.last ? wxString::Format("%d", run.first)
                                       : wxString::Format("%d-%d", run.first, run.last);
    }
    return field;
}

bool PagesAsked::AsksForAPage() const
{
    return std::any_of(m_asked.begin(), m_asked.end(),
                       [this](const Range& range) { return range.first <= m_pages; });
}

std::vector<PagesAsked::Range> PagesAsked::Missing() const
{
    std::vector<Range> beyond;
    for (const Range& range : m_asked)
        if (range.last == 0 && range.first > m_pages)
            beyond.push_back(Range{range.first, range.first}); // from a page after the last on
        else if (range.last > m_pages)
            beyond.push_back(Range{std::max(range.first, m_pages + 1), range.last});
    return Joined(beyond);
}

wxString PagesAsked::UnreadText(bool printed) const
{
    std::vector<wxString> named;
    for (size_t i = 0; i < m_unread.size() && i < NamedInMessage; ++i)
        named.push_back("\"" + ShownValue::Shortened(m_unread[i]) + "\"");
    const wxString list =
        ListText(named, static_cast<long long>(m_unread.size() - named.size()), "entry", "entries");
    const bool one = m_unread.size() == 1;
    if (printed)
        return wxString::Format(one ? "Nothing was printed for %s: it is not a page number or a "
                                      "range of pages, %s."
                                    : "Nothing was printed for %s: they are not page numbers or "
                                      "ranges of pages, %s.",
                                list, FieldExamples);
    return wxString::Format(one ? "%s is not a page number or a range of pages, %s"
                                : "%s are not page numbers or ranges of pages, %s",
                            list, FieldExamples);
}

wxString PagesAsked::NotPrintedMessage() const
{
    wxString message = m_unread.empty() ? wxString() : UnreadText(true);
    const std::vector<Range> missing = Missing();
    if (missing.empty())
        return message;
    if (!message.empty())
        message += "\n\n";
    const bool one = missing.size() == 1 && missing[0].first == missing[0].last;
    return message +
           wxString::Format(one ? "Page %s was not printed: it is not in the document, which has "
                                  "only %s."
                                : "Pages %s were not printed: they are not in the document, which "
                                  "has only %s.",
                            RunsText(missing), PagesText(m_pages));
}

wxString PagesAsked::NothingToPrintMessage() const
{
    if (m_unread.empty() && m_asked.empty())
        return wxString::Format("Nothing was printed: the Pages field is empty. Type the pages to "
                                "print, %s, or choose All Pages.",
                                FieldExamples);
    if (m_unread.empty())
        return NothingPrintedMessage(m_pages);
    wxString message = "Nothing was printed: " + UnreadText(false);
    if (!m_asked.empty())
        message += ", and the other pages chosen are not in the document, which has only " +
                   PagesText(m_pages);
    return message + ".";
}

} // namespace vellomy
