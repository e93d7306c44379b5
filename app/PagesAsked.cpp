/*
 * Reads a typed list of pages, works out which of them the document has, and words the messages
 * about the rest. Read splits the text at commas and AddEntry files each entry: usable ranges in
 * m_asked, numbers too large to count in m_far, page 0 in m_zero and unreadable text in m_unread.
 * Field turns m_asked into a tidy list, while MissingText and Reasons supply the parts of the two
 * messages. Throughout, a range in m_asked whose last page is 0 runs to the end of the document.
 */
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

// A number as typed into the field: `value`, or, when it is too large for any page count, its
// digits without leading zeros (`far`).
struct Number
{
    // Stays 0 while `far` is set, so it means something only when IsFar() is false; IsZero()
    // checks both for that reason.
    int value = 0;
    wxString far;

    bool IsFar() const { return !far.empty(); }
    bool IsZero() const { return !IsFar() && value == 0; }
};

// Numbers too large to count compare by their digits: the longer is larger.
bool FarLess(const wxString& a, const wxString& b)
{
    // Right only for digits without leading zeros, which ReadNumber ensures; at equal length the
    // order of the characters is the order of the numbers.
    return a.length() != b.length() ? a.length() < b.length() : a < b;
}

bool operator<(const Number& a, const Number& b)
{
    // When just one of the two is far, it is the larger, so `a` is less exactly when `b` is the
    // far one.
    if (a.IsFar() != b.IsFar())
        return b.IsFar();
    return a.IsFar() ? FarLess(a.far, b.far) : a.value < b.value;
}

// Digits alone, blanks around them allowed, however many.
bool ReadNumber(wxString text, Number& number)
{
    text.Trim(true).Trim(false);
    // The test for empty text is needed because all_of is true for no characters at all.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; }))
        return false;
    // "007" is read as 7. Text of zeros alone has no significant digit and becomes 0, which counts
    // as read; AddEntry deals with page 0.
    const size_t significant = text.find_first_not_of('0');
    if (significant == wxString::npos)
    {
        number = Number{};
        return true;
    }
    text.erase(0, significant);
    unsigned long value = 0;
    // INT_MAX, 2147483647 with a 32-bit int, has 10 digits, so longer text need not be converted.
    // 2147483648 also has 10 digits but fails the last test and is kept as digits.
    if (text.length() <= 10 && text.ToULong(&value) && value <= INT_MAX)
        number = Number{static_cast<int>(value), {}};
    else
        number = Number{0, text};
    return true;
}

// The dialog's own hint writes its ranges with an en dash.
bool IsDash(wxUniChar c)
{
    return c == '-' || c == wxUniChar(0x2013);
}

// The numbers of an entry: a page (`first` and `last` alike) or a range, whose open ends are
// not numbers but the first page (`fromFirst`) or the last (`toLast`).
struct EntryNumbers
{
    Number first;
    Number last;
    bool fromFirst = false;
    bool toLast = false;
};

// One entry of the field that is not empty, read whole or not at all.
bool ReadEntry(const wxString& entry, EntryNumbers& numbers)
{
    // Without a dash the entry is one page. With one dash, "3-" runs to the last page and "-5"
    // starts from the first.
    const auto dash = std::find_if(entry.begin(), entry.end(), IsDash);
    if (dash == entry.end())
    {
        if (!ReadNumber(entry, numbers.first))
            return false;
        numbers.last = numbers.first;
        return true;
    }
    // A second dash makes the entry unreadable, as in "1-2-3" or "-1-3".
    if (std::find_if(std::next(dash), entry.end(), IsDash) != entry.end())
        return false;
    const wxString start(entry.begin(), dash);
    const wxString end(std::next(dash), entry.end());
    numbers.fromFirst = wxString(start).Trim(true).Trim(false).empty();
    numbers.toLast = wxString(end).Trim(true).Trim(false).empty();
    // A dash with nothing on either side is refused. The number at an open end is left at 0, so
    // callers must look at the flags before the numbers. After a false return `numbers` may be
    // partly filled.
    return !(numbers.fromFirst && numbers.toLast) &&
           (numbers.fromFirst || ReadNumber(start, numbers.first)) &&
           (numbers.toLast || ReadNumber(end, numbers.last));
}

// "a", "a and b", "a, b and c", "a, b, ... and 3 other pages": the items named, then what
// `others` says of the rest, if anything.
wxString ListText(const std::vector<wxString>& items, const wxString& others = wxString())
{
    wxString text;
    for (size_t i = 0; i < items.size(); ++i)
    {
        // " and " joins the last two items only when `others` is empty; otherwise it is saved for
        // `others`, so that it appears once.
        if (i > 0)
            text += (i + 1 == items.size() && others.empty()) ? " and " : ", ";
        text += items[i];
    }
    if (!others.empty())
        text += " and " + others;
    return text;
}

// "\"x\"", "\"x\" and \"y\"", ... and "2 other entries": entries of the field, quoted.
wxString EntriesText(const std::vector<wxString>& entries)
{
    std::vector<wxString> named;
    for (size_t i = 0; i < entries.size() && i < NamedInMessage; ++i)
        named.push_back("\"" + ShownValue::Shortened(entries[i]) + "\"");
    // With 12 entries, 10 are named and 2 counted.
    const size_t others = entries.size() - named.size();
    return ListText(named, others == 0 ? wxString()
                                       : ShownValue::Counted(static_cast<long long>(others),
                                                             "other entry", "other entries"));
}

wxString PagesText(int pages)
{
    return ShownValue::Counted(pages, "page", "pages");
}

// Pages `first` to `last`.
struct Run
{
    Number first;
    Number last;
};

// Runs in order, those that overlap joined, and those that meet too where they can be counted:
// each page once.
std::vector<Run> JoinedRuns(std::vector<Run> runs)
{
    // Sorted by first page, a run can only touch the last one joined, so a single pass is enough.
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.first < b.first; });
    std::vector<Run> joined;
    for (const Run& run : runs)
    {
        // Runs 1 to 3 and 4 to 6 meet and become 1 to 6. The 1LL makes the sum a long long, so a
        // last page of INT_MAX does not overflow.
        const bool meet = !joined.empty() && !run.first.IsFar() &&
                          run.first.value <= joined.back().last.value + 1LL;
        // The larger end is kept because a run may lie inside the one before it: 1 to 9 followed
        // by 2 to 3 must still end at 9.
        if (!joined.empty() && (meet || !(joined.back().last < run.first)))
            joined.back().last = std::max(joined.back().last, run.last);
        else
            joined.push_back(run);
    }
    return joined;
}

wxString NumberText(const Number& number)
{
    return number.IsFar() ? ShownValue::Shortened(number.far)
                          : wxString::Format("%d", number.value);
}

} // namespace

PagesAsked PagesAsked::Read(const wxString& typed, int pages)
{
    PagesAsked asked({}, pages);
    bool anyEntry = false;
    // Empty tokens are returned too and skipped below, so "1,,3" and a comma at the end do no
    // harm.
    wxStringTokenizer entries(typed, ",", wxTOKEN_RET_EMPTY_ALL);
    while (entries.HasMoreTokens())
    {
        wxString entry = entries.GetNextToken();
        entry.Trim(true).Trim(false);
        if (entry.empty())
            continue;
        anyEntry = true;
        asked.AddEntry(entry);
    }
    // Tells ", ," from a blank field, which NothingToPrintMessage words differently.
    asked.m_onlyCommas = !anyEntry && typed.find(',') != wxString::npos;
    return asked;
}

// An entry that cannot be used goes to one list with its text kept for the messages. A range that
// starts at a countable page and ends at a far number can go to two: m_asked for the part in the
// document and m_far for the rest.
void PagesAsked::AddEntry(const wxString& entry)
{
    EntryNumbers numbers;
    if (!ReadEntry(entry, numbers))
    {
        m_unread.push_back(entry);
        return;
    }
    // An open end also holds a 0, which nobody typed, so the flags are tested first.
    if ((!numbers.fromFirst && numbers.first.IsZero()) ||
        (!numbers.toLast && numbers.last.IsZero()))
    {
        m_zero.push_back(entry);
        return;
    }
    Number low = numbers.fromFirst ? Number{1, {}} : numbers.first;
    // An open end borrows `low`, so the swap below leaves it alone and a far start makes the whole
    // range far.
    Number high = numbers.toLast ? low : numbers.last;
    // "7-3" is taken as 3 to 7. Later code relies on the first page not being above the last.
    if (high < low)
        std::swap(low, high);
    if (!high.IsFar())
        m_asked.push_back(Range{low.value, numbers.toLast ? 0 : high.value});
    else if (low.IsFar())
        m_far.push_back(FarRun{low.far, high.far});
    else
    {
        // Printed as far as the document goes.
        if (low.value <= m_pages)
            m_asked.push_back(Range{low.value, 0});
        // Only the part beyond the document counts as missing. With 10 pages, "8-99999999999" asks
        // for 8 to the end and records 11 to 99999999999 here.
        m_far.push_back(FarRun{
            wxString::Format("%lld", std::max<long long>(low.value, m_pages + 1LL)), high.far});
    }
}

PagesAsked::PagesAsked(std::vector<Range> asked, int pages)
    : m_asked(std::move(asked)), m_pages(pages)
{
}

// Gives the pages that exist, in order and each once: in a document of 5 pages, "4-9,1,2" becomes
// "1-2,4-5". The text is empty when none of the pages asked for exists.
wxString PagesAsked::Field() const
{
    std::vector<Run> inDocument;
    for (const Range& range : m_asked)
    {
        // Resolves the 0 of an open end and cuts other ranges at the last page; a range that
        // starts beyond it then has `first` above `last` and is dropped.
        const int last = range.last == 0 ? m_pages : std::min(range.last, m_pages);
        if (range.first <= last)
            inDocument.push_back(Run{Number{range.first, {}}, Number{last, {}}});
    }
    wxString field;
    for (const Run& run : JoinedRuns(std::move(inDocument)))
    {
        if (!field.empty())
            field += ',';
        field += NumberText(run.first);
        if (run.first < run.last)
            field += '-' + NumberText(run.last);
    }
    return field;
}

// Looking at the first page is enough, since AddEntry puts the lower number first and lets no page
// 0 through.
bool PagesAsked::AsksForAPage() const
{
    return std::any_of(m_asked.begin(), m_asked.end(),
                       [this](const Range& range) { return range.first <= m_pages; });
}

// Names the pages asked for that lie after the last one, or gives empty text when there are none.
// `onePage` is set on every call and lets the caller choose singular or plural wording.
wxString PagesAsked::MissingText(bool& onePage) const
{
    std::vector<Run> runs;
    // Of "8-12" in a document of 10 pages, 11 to 12 are missing. An open range from 15 has no end
    // to name, so page 15 stands for it; one that starts inside the document misses nothing.
    for (const Range& range : m_asked)
        if (range.last == 0 && range.first > m_pages) // from a page after the last on
            runs.push_back(Run{Number{range.first, {}}, Number{range.first, {}}});
        else if (range.last > m_pages)
            runs.push_back(
                Run{Number{std::max(range.first, m_pages + 1), {}}, Number{range.last, {}}});
    for (const FarRun& far : m_far)
    {
        // The stored digits are read back into numbers, and a start such as 11 becomes countable
        // again, so it can join with the runs above.
        Run run;
        ReadNumber(far.first, run.first);
        ReadNumber(far.last, run.last);
        runs.push_back(run);
    }
    runs = JoinedRuns(std::move(runs));
    std::vector<wxString> named;
    // What the message does not name: pages counted, or -1 when they are too many to count.
    long long others = 0;
    for (const Run& run : runs)
    {
        const bool single = !(run.first < run.last);
        // The first ten runs are named and the pages of the rest added up. One far end makes the
        // sum -1, and it stays so.
        if (named.size() < NamedInMessage)
            named.push_back(single ? NumberText(run.first)
                                   : NumberText(run.first) + " to " + NumberText(run.last));
        else if (others >= 0)
            others = run.last.IsFar() ? -1 : others + run.last.value - run.first.value + 1;
    }
    // Judged on the joined runs, so "12,12" in a document of 10 pages is still one page.
    onePage = runs.size() == 1 && !(runs[0].first < runs[0].last);
    const wxString rest = others < 0    ? wxString("other pages")
                          : others == 0 ? wxString()
                                        : ShownValue::Counted(others, "other page", "other pages");
    return ListText(named, rest);
}

// Gives up to three reasons, in the order unreadable, page 0, missing. With `whole` each is a
// sentence of its own; without it each is a fragment that NothingToPrintMessage completes with its
// opening words and a full stop. Both forms give the same number of reasons.
std::vector<wxString> PagesAsked::Reasons(bool whole) const
{
    std::vector<wxString> reasons;
    const bool oneEntry = m_unread.size() == 1;
    if (!m_unread.empty() && whole)
        reasons.push_back(wxString::Format(
            oneEntry ? "Nothing was printed for %s: it is not a page number or a range of pages, "
                       "%s."
                     : "Nothing was printed for %s: they are not page numbers or ranges of "
                       "pages, %s.",
            EntriesText(m_unread), FieldExamples));
    else if (!m_unread.empty())
        reasons.push_back(wxString::Format(oneEntry
                                               ? "%s is not a page number or a range of pages, %s"
                                               : "%s are not page numbers or ranges of pages, %s",
                                           EntriesText(m_unread), FieldExamples));
    if (!m_zero.empty())
        reasons.push_back(wxString::Format(
            whole ? "Nothing was printed for %s: there is no page 0, as pages are counted from 1."
            : m_zero.size() == 1 ? "there is no page 0, which %s asks for; pages are counted from 1"
                                 : "there is no page 0, which %s ask for; pages are counted from 1",
            EntriesText(m_zero)));
    bool onePage = false;
    const wxString missing = MissingText(onePage);
    if (missing.empty())
        return reasons;
    if (whole)
        reasons.push_back(wxString::Format(onePage ? "Page %s was not printed: it is not in the "
                                                     "document, which has only %s."
                                                   : "Pages %s were not printed: they are not in "
                                                     "the document, which has only %s.",
                                           missing, PagesText(m_pages)));
    else
        reasons.push_back(wxString::Format(onePage ? "page %s is not in the document, which has "
                                                     "only %s"
                                                   : "pages %s are not in the document, which "
                                                     "has only %s",
                                           missing, PagesText(m_pages)));
    return reasons;
}

// Sets a blank line between the reasons; the result is empty when nothing asked for was left out.
wxString PagesAsked::NotPrintedMessage() const
{
    wxString message;
    for (const wxString& reason : Reasons(true))
        message += (message.empty() ? "" : "\n\n") + reason;
    return message;
}

// Does not check whether some pages can be printed after all; that is for the caller to ask, as
// AsksForAPage does. One reason is fitted into a single sentence, while several are given as full
// sentences by NotPrintedMessage.
wxString PagesAsked::NothingToPrintMessage() const
{
    const std::vector<wxString> reasons = Reasons(false);
    if (reasons.size() == 1)
        return "Nothing was printed: " + reasons[0] + ".";
    if (!reasons.empty())
        return NotPrintedMessage();
    // Reached only when there is no reason to give, so the field is taken to hold no entry.
    return wxString::Format("Nothing was printed: the Pages field %s. Type the pages to print, "
                            "%s, or choose All Pages.",
                            m_onlyCommas ? "holds commas but no page" : "is empty", FieldExamples);
}

} // namespace vellomy
