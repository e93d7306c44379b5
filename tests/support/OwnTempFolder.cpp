#include "support/OwnTempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vellomy::test
{

OwnTempFolder::OwnTempFolder()
{
    std::error_code error;
    std::string pattern = std::filesystem::temp_directory_path(error).string();
    if (error)
        pattern = "/tmp";
    pattern += "/vellomy-tests-XXXXXX";
    if (mkdtemp(pattern.data()) && setenv("TMPDIR", pattern.c_str(), 1) == 0)
        m_path = pattern;
    // The user's data folder too (copies kept while a file is written over): the tests never
    // reach the real one.
    if (!m_path.empty())
        setenv("XDG_DATA_HOME", (m_path + "/data").c_str(), 1);
}

OwnTempFolder::~OwnTempFolder()
{
    if (m_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace vellomy::test
