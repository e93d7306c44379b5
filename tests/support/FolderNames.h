#pragma once
// What a folder holds, for the tests that check what a save or a crash left beside a file.
#include <wx/dir.h>
#include <wx/string.h>

#include <algorithm>
#include <vector>

namespace vellomy::test
{

/// The names in `folder`, hidden ones and folders included, in order; none when it cannot be
/// read.
inline std::vector<wxString> NamesIn(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.IsOpened() &&
                     dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace vellomy::test
