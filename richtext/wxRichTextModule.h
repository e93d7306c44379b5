#pragma once

#include <wx/module.h>

namespace vellomy
{

/// Starts and ends the process-wide parts of the rich text buffer (the default tab stops, the
/// bullet renderer, the fonts made for drawing).
class wxRichTextModule : public wxModule
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextModule);

public:
    bool OnInit() override;
    void OnExit() override;
};

} // namespace vellomy
