#pragma once
// The printout of a whole document for the toolkit's printing framework (printer or preview).
#include "document/PageUnderlay.h"

#include <wx/print.h>

namespace vellomy
{

class Document;

/// Prints a document page by page, each page fitted to the whole sheet and centred on it.
class DocumentPrintout : public wxPrintout
{
public:
    /// The document is not owned and must outlive the printout; its page count is taken now.
    /// `underlay` draws the page beneath each picture printed (none: pictures print on white).
    DocumentPrintout(Document* document, const wxString& title,
                     PageUnderlay underlay = PageUnderlay());
    ~DocumentPrintout() override;

    DocumentPrintout(const DocumentPrintout&) = delete;
    DocumentPrintout& operator=(const DocumentPrintout&) = delete;

    /// True for 1 to the page count taken at construction.
    bool HasPage(int page) override;
    /// Fits the page to the paper, centres it and prints it, its glyphs drawn as on paper also in
    /// the preview; always true (never cancels).
    bool OnPrintPage(int page) override;
    /// 1, page count, 1, page count.
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

private:
    Document* m_document;
    int m_pageCount;
    PageUnderlay m_underlay;

    wxDECLARE_ABSTRACT_CLASS(DocumentPrintout);
};

} // namespace vellomy
