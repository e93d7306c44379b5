// The program's entry point.
#include "app/Tollamy.h"

#include <memory>

wxIMPLEMENT_APP_NO_MAIN(vellomy::Tollamy);

int main(int argc, char** argv)
{
    // The application keeps the arguments as the system gave them, before the toolkit decodes
    // them: a file's name is bytes, whatever the locale makes of them. The toolkit owns the
    // application from here on.
    auto app = std::make_unique<vellomy::Tollamy>(std::vector<std::string>(argv, argv + argc));
    wxApp::SetInstance(app.release());
    return wxEntry(argc, argv);
}
