#pragma once
#include <wx/app.h>

namespace vellomy
{

/// The application object: starts the program and opens its main window.
class Tollamy : public wxApp
{
public:
    bool OnInit() override;
};

} // namespace vellomy
