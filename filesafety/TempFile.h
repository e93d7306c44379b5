#pragma once
#include "filesafety/FilePath.h"
#include "filesafety/StaleAge.h"

#include <chrono>
#include <string>

namespace vellomy
{

/// A new, empty file of its own in the system's temporary folder, made without a race, for one
/// download; removed when the object goes.
class TempFile
{
public:
    /// The start of every download file's name; the system adds six characters. A download
    /// file untouched for StaleAge is left over from a program that was killed: no download
    /// may take nearly as long (two minutes at most).
    static constexpr const char* NamePrefix = "vellomy-download";

    /// Removes the stale download files of the temporary folder, then makes the new file.
    TempFile();
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    /// False when no file could be made; the path is then empty.
    bool IsOk() const { return !m_path.empty(); }
    const FilePath& GetPath() const { return m_path; }

    /// The file's bytes; false when it cannot be read or holds more than `maxBytes`.
    bool Read(std::string& bytes, long long maxBytes) const;

    /// Removes from `folder` the regular files of this user that carry a download file's name and
    /// were last changed `age` ago or earlier. Links, folders and other names stay.
    static void RemoveStale(const FilePath& folder, std::chrono::seconds age = StaleAge);

    /// The system's temporary folder.
    static FilePath Folder();

private:
    FilePath m_path;
};

} // namespace vellomy
