#pragma once
#include <wx/string.h>

#include <string>

namespace vellomy
{

/// A new, empty file of its own in the system's temporary folder, made without a race, for one
/// download; removed when the object goes.
class TempFile
{
public:
    TempFile();
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    /// False when no file could be made; the path is then empty.
    bool IsOk() const { return !m_path.empty(); }
    const wxString& GetPath() const { return m_path; }

    /// The file's bytes; false when it cannot be read or holds more than `maxBytes`.
    bool Read(std::string& bytes, long long maxBytes) const;

private:
    wxString m_path;
};

} // namespace vellomy
