#pragma once
// The test program's temporary folder opened for the tests that act as another user.
#include <wx/filename.h>

#include <string>
#include <sys/stat.h>

namespace vellomy::test
{

/// Makes the test program's temporary folder one that the user nobody may pass through, while
/// the object lives.
class PassableTemporaryFolder
{
public:
    PassableTemporaryFolder() : m_folder(wxFileName::GetTempDir().ToStdString())
    {
        struct stat info;
        if (::stat(m_folder.c_str(), &info) == 0)
            m_mode = info.st_mode & 07777;
        ::chmod(m_folder.c_str(), 0711);
    }
    ~PassableTemporaryFolder() { ::chmod(m_folder.c_str(), m_mode); }
    PassableTemporaryFolder(const PassableTemporaryFolder&) = delete;
    PassableTemporaryFolder& operator=(const PassableTemporaryFolder&) = delete;

private:
    std::string m_folder;
    mode_t m_mode = 0700;
};

} // namespace vellomy::test
