#pragma once
// The old contents of a file that is written over in place, kept whole elsewhere until the new
// contents are on disk.
#include <wx/string.h>

#include <sys/types.h>

namespace vellomy
{

/// A copy of a file's contents in the temporary folder, to put back when writing over the file
/// fails. Closing it leaves the file: only Remove deletes it, once it is no longer needed.
class KeptCopy
{
public:
    KeptCopy() = default;
    ~KeptCopy();
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    /// Copies all that the open file `source` holds into a new file in the temporary folder,
    /// named after `name`, and syncs it to disk. False, with errno set to the system's reason and
    /// nothing left behind, when it cannot.
    bool Make(int source, const wxString& name);
    /// Writes the copy back over the open file `target` from its start, cuts the file to the
    /// copy's length and syncs it. False, with errno set, when it cannot.
    bool PutBack(int target) const;
    /// Deletes the copy.
    void Remove();

    /// Where the copy is.
    const wxString& Path() const { return m_path; }

private:
    void Close();

    int m_fd = -1;
    wxString m_path;
    off_t m_size = 0;
};

} // namespace vellomy
