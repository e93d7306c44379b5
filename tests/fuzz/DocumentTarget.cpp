// A document file as Open reads it, with every kind of page object the program knows; what
// reads must draw, be written, and read back.
#include "FuzzTargets.h"

#include "app/DocumentKinds.h"
#include "document/Document.h"
#include "document/DocumentReader.h"
#include "document/TagWriter.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <algorithm>

namespace vellomy::fuzz
{

namespace
{

// The window that text boxes and clue boxes are made in, as the page view is in the program.
wxWindow* View()
{
    static wxWeakRef<wxFrame> frame;
    if (!frame)
        frame = new wxFrame(nullptr, wxID_ANY, "fuzz"); // the toolkit owns top-level windows
    return frame.get();
}

// The first pages drawn small, as the page view and printing draw them.
void DrawPages(Document& document)
{
    wxBitmap bitmap(90, 120);
    wxMemoryDC dc(bitmap);
    dc.SetUserScale(0.1, 0.1);
    for (int n = 1; n <= std::min(document.GetNumPages(), 3); ++n)
        document.PrintPage(dc, n, PageUnderlay());
}

} // namespace

void ReadDocument(const std::string& bytes)
{
    QuestionFactory factory;
    RegisterDocumentKinds(factory, View());
    Document document;
    TagReader in(bytes);
    if (!DocumentReader(factory).Read(in, document))
        return;
    document.Log();
    document.SetLayout();
    DrawPages(document);

    TagWriter out;
    Require(document.WriteTo(out), "a document that was read can be written");
    Document copy;
    TagReader again(out.GetBytes());
    Require(DocumentReader(factory).Read(again, copy), "a written document reads back");
}

} // namespace vellomy::fuzz
