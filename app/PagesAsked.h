#pragma once
// The pages a print asked for, held against the pages the document has; no windows.
#include <wx/string.h>

#include <vector>

namespace vellomy
{

/// The pages chosen in the print dialog's Pages field, and what the user is told of what the
/// field held that names no page of the document.
class PagesAsked
{
public:
    /// Pages `first` to `last`, counted from 1; a `last` of 0 runs to the document's end.
    struct Range
    {
        int first = 1;
        int last = 0;
    };

    /// Reads a Pages field as typed into the print dialog, for a document of `pages` pages. Its
    /// entries stand apart by commas; each is a page ("7") or a range of pages ("1-3", typed
    /// backwards "5-3" too, "9-" to the last page, "-3" from the first), with blanks allowed
    /// around the numbers. An entry left empty ("1,,3") names nothing; any other entry is read
    /// whole or not at all: "x", "1-x" or "1 3" is no page, and pages are counted from 1, so
    /// that an entry naming page 0 asks for nothing. A number of any length is a page: one too
    /// large for any document is a page beyond this one.
    static PagesAsked Read(const wxString& typed, int pages);

    /// `asked` in a document of `pages` pages.
    PagesAsked(std::vector<Range> asked, int pages);

    /// The field as the dialog is to read it: each page asked for that the document has, once
    /// and in order, as pages and ranges ("1,3-5"); empty when there is none.
    wxString Field() const;
    /// Whether a page of the document was asked for, so that printing can begin.
    bool AsksForAPage() const;
    /// What the user is told after a print of the pages of Field(): each entry that named no
    /// page and each page asked for that is not in the document, which were not printed; empty
    /// when there are none.
    wxString NotPrintedMessage() const;
    /// What the user is told instead of printing when no page of the document was asked for.
    wxString NothingToPrintMessage() const;

private:
    /// Pages asked for beyond any document: `first` to `last`, as their digits without leading
    /// zeros; `first` may be a page a document could have, beyond this one.
    struct FarRun
    {
        wxString first;
        wxString last;
    };

    /// Takes one entry of the field that is not empty.
    void AddEntry(const wxString& entry);
    /// The pages asked for that are not in the document, as "13", "13 to 15", ... and "and 8
    /// other pages" for those a message does not name; one page alone says so.
    wxString MissingText(bool& onePage) const;
    /// Why what the field asked for was not printed, one part for each kind of entry: as a
    /// sentence of its own when `whole`, else as what follows "Nothing was printed: ".
    std::vector<wxString> Reasons(bool whole) const;

    std::vector<Range> m_asked;
    int m_pages;
    std::vector<wxString> m_unread;
    /// The entries that named page 0.
    std::vector<wxString> m_zero;
    std::vector<FarRun> m_far;
    /// Whether the field held commas and nothing between them.
    bool m_onlyCommas = false;
};

} // namespace vellomy
