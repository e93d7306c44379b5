#pragma once
// The pages a print asked for, held against the pages the document has; no windows.
#include <wx/string.h>

#include <vector>

namespace vellomy
{

/// The page ranges chosen in the print dialog and what the user is told of the pages among them
/// that the document does not have.
class PagesAsked
{
public:
    /// Pages `first` to `last`, counted from 1; a `last` of 0 runs to the document's end.
    struct Range
    {
        int first = 1;
        int last = 0;
    };

    /// A page field as typed into the print dialog, with every range written backwards ("5-3")
    /// turned round ("3-5"); the rest stays as typed. The dialog itself would read "5-3" as
    /// page 5 alone.
    static wxString InOrder(const wxString& typed);

    /// What the user is told when none of the pages chosen is in a document of `pages` pages.
    static wxString NothingPrintedMessage(int pages);

    PagesAsked(std::vector<Range> asked, int pages);

    /// The pages asked for that the document does not have, in order, as runs of pages.
    std::vector<Range> Missing() const;
    /// What the user is told after a print when some pages asked for were not printed, as they
    /// are not in the document; empty when there are none.
    wxString NotPrintedMessage() const;

private:
    std::vector<Range> m_asked;
    int m_pages;
};

} // namespace vellomy
