#include "richtext/wxRichTextModule.h"

#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextParagraph.h"

#include <wx/link.h>

wxFORCE_LINK_THIS_MODULE(vellomy_richtextmodule)

    namespace vellomy
{

    wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextModule, wxModule);

    bool wxRichTextModule::OnInit()
    {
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
    }

} // namespace vellomy
