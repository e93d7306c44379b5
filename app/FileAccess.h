#pragma once
#include <wx/strconv.h>
#include <wx/string.h>

namespace vellomy
{

/// File names as the system holds them (bytes).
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
};

} // namespace vellomy
