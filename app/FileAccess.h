#pragma once
#include <wx/strconv.h>
#include <wx/string.h>

namespace vellomy
{

/// File names as the system holds them (bytes) and files that cannot be opened, said in the
/// system's own words.
class FileAccess
{
public:
    FileAccess() = delete;

    /// The file name a command-line argument names. The toolkit decodes arguments in the
    /// locale's encoding, while it encodes file names in the file-name encoding (UTF-8 unless the
    /// locale names another): without a UTF-8 locale the two differ, so the argument's bytes are
    /// taken back and read as a file name. An argument whose bytes cannot be recovered is kept.
    static wxString FromArgument(const wxString& argument,
                                 const wxMBConv& argumentEncoding = wxConvLocal,
                                 const wxMBConv& fileNameEncoding = *wxConvFileName);

    /// Why the file at `path` cannot be opened for reading, in the system's words ("No such file
    /// or directory", "Permission denied", "Is a directory"); empty when it can.
    static wxString WhyNotReadable(const wxString& path);

    /// The message for a file that cannot be opened: its path and the reason.
    static wxString CannotOpenMessage(const wxString& path, const wxString& reason);
};

} // namespace vellomy
