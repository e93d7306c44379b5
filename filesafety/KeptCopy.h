#pragma once
// The old contents of a file that is written over in place, kept whole in the user's data folder
// until the new contents are on disk.
#include <wx/string.h>

#include <string>
#include <sys/types.h>

namespace vellomy
{

/// A copy of a file's contents, to put back when writing over the file fails. It lives in a
/// folder of its own under Folder(), named as the file, beside a record of the file's path
/// (RecordSuffix) written once the copy is whole. While the object lives it holds a lock on the
/// copy, so that a copy whose lock can be taken was left by a save that was cut short (LeftCopy).
/// Closing it leaves the copy: only Remove deletes it, once it is no longer needed.
class KeptCopy
{
public:
    /// The record of a copy's file, beside the copy's folder: `<folder>.for`.
    static constexpr const char* RecordSuffix = ".for";
    /// The record of a copy the user set aside: never offered again, never removed.
    static constexpr const char* AsideSuffix = ".aside";

    KeptCopy() = default;
    ~KeptCopy();
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    /// Where kept copies go, a place that outlives a restart: "vellomy/kept" in the user's data
    /// folder ($XDG_DATA_HOME, else ".local/share" in the home folder), the system's bytes.
    static std::string Folder();

    /// Where the copy of the file `target` lives in the copy's own folder `folder` (the system's
    /// bytes): named as the file.
    static std::string CopyPath(const std::string& folder, const std::string& target);

    /// Copies all that the open file `source` holds, syncs it to disk and records that it is the
    /// file at `target` (the system's bytes, absolute). False, with errno set to the system's
    /// reason and nothing left behind, when it cannot.
    bool Make(int source, const std::string& target);
    /// Writes the copy back over the open file `target` from its start, cuts the file to the
    /// copy's length and syncs it. False, with errno set, when it cannot.
    bool PutBack(int target) const;
    /// Deletes the copy and its record.
    void Remove();

    /// Where the copy is.
    wxString Path() const;

    /// Deletes the copy `copy` in its folder `folder`, and the record `record` (all the
    /// system's bytes): the record first, so that a copy half gone is never offered.
    static void RemoveFiles(const std::string& record, const std::string& copy,
                            const std::string& folder);

private:
    bool MakeIn(const std::string& folder, int source, const std::string& target);
    void Close();

    int m_fd = -1;
    std::string m_folder; // the copy's own folder
    std::string m_copy;
    std::string m_record;
    off_t m_size = 0;
};

} // namespace vellomy
