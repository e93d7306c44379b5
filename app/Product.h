#pragma once
#include <wx/string.h>

namespace vellomy
{

/// The product's name and version as the windows show them.
struct Product
{
    static constexpr const char* Name = "Vellomy";
    static constexpr const char* Version = "1.1";

    /// The name, a blank and the version: the bare window title.
    static wxString Title() { return wxString(Name) + " " + Version; }
};

} // namespace vellomy
