#pragma once
// Temporary files holding tag text, opened for the readers under test.
#include <wx/file.h>
#include <wx/string.h>

#include <memory>
#include <string>

namespace vellomy::test
{

/// A temporary file with the given bytes, removed again with the object.
class TagFile
{
public:
    explicit TagFile(const std::string& bytes = std::string());
    ~TagFile();
    TagFile(const TagFile&) = delete;
    TagFile& operator=(const TagFile&) = delete;

    const wxString& Path() const { return m_path; }
    /// The file opened for reading from its start.
    wxFile& OpenForReading();
    /// The file emptied and opened for writing.
    wxFile& OpenForWriting();
    /// Closes the file and returns its bytes.
    std::string Contents();

private:
    wxString m_path;
    std::unique_ptr<wxFile> m_file;
};

} // namespace vellomy::test
