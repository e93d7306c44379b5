/*
 * Turns an argument back into bytes and decodes them as a file name, keeping the argument when
 * either step yields nothing.
 */
#include "app/FileAccess.h"

namespace vellomy
{

wxString FileAccess::FromArgument(const wxString& argument, const wxMBConv& argumentEncoding,
                                  const wxMBConv& fileNameEncoding)
{
    const wxScopedCharBuffer bytes = argument.mb_str(argumentEncoding);
    if (!bytes || bytes.length() == 0)
        return argument;
    const wxString name(bytes.data(), fileNameEncoding, bytes.length());
    return name.empty() ? argument : name;
}

} // namespace vellomy
