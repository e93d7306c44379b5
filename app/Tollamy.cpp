#include "app/Tollamy.h"

#include "app/Product.h"
#include "app/Splash.h"
#include "resources/Pictures.h"

#include <wx/frame.h>

namespace vellomy
{

bool Tollamy::OnInit()
{
    Splash splash;
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, Product::Title(), wxPoint(5, 5), wxSize(1024, 758));
    frame->SetIcon(Pictures::GetIcon("mainicon"));
    splash.Hold();
    SetTopWindow(frame);
    frame->Show();
    return true;
}

} // namespace vellomy
