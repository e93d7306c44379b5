#include "app/Tollamy.h"

#include <wx/frame.h>

namespace vellomy
{

bool Tollamy::OnInit()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Vellomy 1.1", wxPoint(5, 5), wxSize(1024, 758));
    SetTopWindow(frame);
    frame->Show();
    return true;
}

} // namespace vellomy
