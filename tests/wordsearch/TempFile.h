#pragma once
// A temporary file for the tests that read and write real paths.
#include <wx/string.h>

#include <string>

namespace vellomy::test
{

/// A temporary file, removed again with the object.
class TempFile
{
public:
    /// Holds the given bytes; its name ends in "." and the extension when one is given.
    explicit TempFile(const std::string& bytes = std::string(),
                      const wxString& extension = wxString());
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const wxString& Path() const { return m_path; }
    std::string Contents() const;

private:
    wxString m_path;
};

} // namespace vellomy::test
