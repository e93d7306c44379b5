#pragma once
// A temporary file for the tests that read and write real paths.
#include <wx/string.h>

#include <string>

namespace vellomy::test
{

/// A temporary file holding the given bytes, removed again with the object.
class TempFile
{
public:
    explicit TempFile(const std::string& bytes = std::string());
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const wxString& Path() const { return m_path; }
    std::string Contents() const;

private:
    wxString m_path;
};

} // namespace vellomy::test
