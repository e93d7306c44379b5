// The program's entry point.
#include "app/Tollamy.h"

#include <memory>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(vellomy::Tollamy);

namespace
{

bool IsAscii(const std::string& argument)
{
    for (const char c : argument)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The application keeps the arguments as the system gave them: a file's name is bytes,
    // whatever the locale makes of them. The toolkit decodes its own copy as text and shows a
    // warning for an argument that is none, so it gets only the ASCII ones, which hold every
    // option it and GTK know; the file is the application's to find.
    std::vector<std::string> arguments(argv, argv + argc);
    std::vector<std::string> forToolkit;
    for (size_t i = 0; i < arguments.size(); ++i)
        if (IsAscii(arguments[i]))
            forToolkit.push_back(arguments[i]);
        else if (i == 0)
            forToolkit.push_back("vellomy");
    std::vector<char*> toolkitArgv;
    for (std::string& argument : forToolkit)
        toolkitArgv.push_back(argument.data());
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = static_cast<int>(forToolkit.size());

    // The toolkit owns the application from here on.
    auto app = std::make_unique<vellomy::Tollamy>(std::move(arguments));
    wxApp::SetInstance(app.release());
    return wxEntry(toolkitArgc, toolkitArgv.data());
}
