#include "document/DocumentPrintout.h"

#include "document/Document.h"
#include "document/PaperGlyphs.h"

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(DocumentPrintout, wxPrintout);

DocumentPrintout::DocumentPrintout(Document* document, const wxString& title, PageUnderlay underlay)
    : wxPrintout(title), m_document(document), m_pageCount(document ? document->GetNumPages() : 0),
      m_underlay(std::move(underlay))
{
}

DocumentPrintout::~DocumentPrintout() = default;

bool DocumentPrintout::HasPage(int page)
{
    return page >= 1 && page <= m_pageCount;
}

void DocumentPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    *minPage = 1;
    *maxPage = m_pageCount;
    *selPageFrom = 1;
    *selPageTo = m_pageCount;
}

bool DocumentPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!m_document || !dc)
        return true;
    // The preview shows the page as the printer prints it, glyphs and all.
    const PaperGlyphs glyphs(*dc);
    // The whole sheet holds the page: the document's own margins are all there is.
    const wxSize size(m_document->GetWidth(), m_document->GetHeight());
    FitThisSizeToPaper(size);
    const wxRect paper = GetLogicalPaperRect();
    OffsetLogicalOrigin((paper.width - size.x) / 2, (paper.height - size.y) / 2);
    m_document->PrintPage(*dc, page, m_underlay);
    return true;
}

} // namespace vellomy
