#pragma once
// The test program's own temporary folder. Tests and the code under test make their files in
// "the temporary folder" and some count what they find there; with a folder of its own, no other
// process running at the same time can add to it or take from it.
#include <string>

namespace vellomy::test
{

/// A new empty folder made the process's temporary folder (TMPDIR), and its "data" the user's
/// data folder (XDG_DATA_HOME), while the object lives; removed with everything in it when the
/// object goes.
class OwnTempFolder
{
public:
    OwnTempFolder();
    ~OwnTempFolder();
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;

    /// Empty when no folder could be made; TMPDIR is then left as it was.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace vellomy::test
