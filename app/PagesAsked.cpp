#include "app/PagesAsked.h"

#include <wx/tokenzr.h>

#include <algorithm>

namespace vellomy
{
namespace
{

// The runs a message names; those beyond are counted.
constexpr size_t RunsNamed = 10;

// "first-last" with both numbers given, white space allowed around them.
bool ReadRange(const wxString& piece, long& first, long& last)
{
    const int dash = piece.Find('-');
    if (dash == wxNOT_FOUND)
        return false;
    wxString start = piece.Left(static_cast<size_t>(dash));
    wxString end = piece.Mid(static_cast<size_t>(dash) + 1);
    start.Trim(true).Trim(false);
    end.Trim(true).Trim(false);
    const auto digits = [](const wxString& text)
    {
        return !text.empty() && std::all_of(text.begin(), text.end(),
                                            [](wxUniChar c) { return c >= '0' && c <= '9'; });
    };
    return digits(start) && digits(end) && start.ToLong(&first) && end.ToLong(&last);
}

wxString RunText(const PagesAsked::Range& run)
{
    return run.first == run.last ? wxString::Format("%d", run.first)
                                 : wxString::Format("%d to %d", run.first, run.last);
}

// "13", "13 and 15 to 20", "13, 15 and 17", "13, 15, ... and 40 other pages".
wxString RunsText(const std::vector<PagesAsked::Range>& runs)
{
    const size_t named = std::min(runs.size(), RunsNamed);
    long long others = 0;
    for (size_t i = named; i < runs.size(); ++i)
        others += static_cast<long long>(runs[i].last) - runs[i].first + 1;
    wxString text;
    for (size_t i = 0; i < named; ++i)
    {
        if (i > 0)
            text += (i + 1 == named && others == 0) ? " and " : ", ";
        text += RunText(runs[i]);
    }
    if (others > 0)
        text += wxString::Format(" and %lld other %s", others, others == 1 ? "page" : "pages");
    return text;
}

wxString PagesText(int pages)
{
    return pages == 1 ? wxString("1 page") : wxString::Format("%d pages", pages);
}

} // namespace

wxString PagesAsked::InOrder(const wxString& typed)
{
    wxString result;
    wxStringTokenizer pieces(typed, ",", wxTOKEN_RET_EMPTY_ALL);
    bool first = true;
    while (pieces.HasMoreTokens())
    {
        const wxString piece = pieces.GetNextToken();
        if (!first)
            result += ',';
        first = false;
        long from = 0, to = 0;
        if (ReadRange(piece, from, to) && from > to)
            result += wxString::Format("%ld-%ld", to, from);
        else
            result += piece;
    }
    return result;
}

wxString PagesAsked::NothingPrintedMessage(int pages)
{
    return "Nothing was printed: the pages chosen are not in the document, which has only " +
           PagesText(pages) + ".";
}

PagesAsked::PagesAsked(std::vector<Range> asked, int pages)
    : m_asked(std::move(asked)), m_pages(pages)
{
}

std::vector<PagesAsked::Range> PagesAsked::Missing() const
{
    std::vector<Range> beyond;
    for (const Range& range : m_asked)
        if (range.last == 0 && range.first > m_pages)
            beyond.push_back(Range{range.first, range.first}); // from a page after the last on
        else if (range.last > m_pages)
            beyond.push_back(Range{std::max(range.first, m_pages + 1), range.last});
    std::sort(beyond.begin(), beyond.end(),
              [](const Range& a, const Range& b) { return a.first < b.first; });
    std::vector<Range> runs;
    for (const Range& range : beyond)
        if (!runs.empty() && range.first <= runs.back().last + 1)
            runs.back().last = std::max(runs.back().last, range.last);
        else
            runs.push_back(range);
    return runs;
}

wxString PagesAsked::NotPrintedMessage() const
{
    const std::vector<Range> missing = Missing();
    if (missing.empty())
        return wxString();
    const bool one = missing.size() == 1 && missing[0].first == missing[0].last;
    return wxString::Format(one ? "Page %s was not printed: it is not in the document, which has "
                                  "only %s."
                                : "Pages %s were not printed: they are not in the document, which "
                                  "has only %s.",
                            RunsText(missing), PagesText(m_pages));
}

} // namespace vellomy
