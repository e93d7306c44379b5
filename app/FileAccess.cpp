#include "app/FileAccess.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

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

wxString FileAccess::WhyNotReadable(const wxString& path)
{
    if (wxDirExists(path))
        return wxSysErrorMsgStr(EISDIR);
    const wxScopedCharBuffer name = path.fn_str();
    if (!name || name.length() == 0)
        return wxSysErrorMsgStr(path.empty() ? ENOENT : EILSEQ);
    const int file = ::open(name.data(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
    {
        const int error = errno;
        return wxSysErrorMsgStr(error);
    }
    ::close(file);
    return wxEmptyString;
}

wxString FileAccess::CannotOpenMessage(const wxString& path, const wxString& reason)
{
    return wxString::Format("The file \"%s\" could not be opened: %s.", path, reason);
}

} // namespace vellomy
