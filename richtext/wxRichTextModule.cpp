/*
 * Sets up the state that rich text objects share across the process when wxWidgets starts its
 * modules, and releases it when they end. Returning false from OnInit would stop the program's
 * start.
 */
#include "richtext/wxRichTextModule.h"

#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/RichTextTextMeasure.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextStdRenderer.h"

#include <wx/link.h>

// Gives other code a symbol to refer to, so that a linker does not drop this file from a static
// library and the module with it.
wxFORCE_LINK_THIS_MODULE(vellomy_richtextmodule)

    namespace vellomy
{

    wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextModule, wxModule);

    bool wxRichTextModule::OnInit()
    {
        wxRichTextBuffer::SetRenderer(new wxRichTextStdRenderer);
        // Tab stops that are already set are kept.
        if (wxRichTextParagraph::GetDefaultTabs().IsEmpty())
            wxRichTextParagraph::InitDefaultTabs();
        wxRichTextBuffer::InitStandardHandlers();
        return true;
    }

    void wxRichTextModule::OnExit()
    {
        wxRichTextBuffer::CleanUpHandlers();
        wxRichTextDecimalToRoman(-1);
        wxRichTextParagraph::ClearDefaultTabs();
        wxRichTextBuffer::SetRenderer(nullptr);
        // The fonts go before the toolkit that made them.
        RichTextTextMeasure::Clear();
        RichTextFontCache::Clear();
    }

} // namespace vellomy
