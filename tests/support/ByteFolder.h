#pragma once
// A temporary folder for files whose names are bytes that no text spells.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace vellomy::test
{

/// A new folder of the test's own in the temporary folder, removed with all it holds when the
/// object goes, whatever the names (the toolkit's folder functions see only names that are text).
class ByteFolder
{
public:
    ByteFolder()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "vellomy-bytes-XXXXXX";
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ByteFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ByteFolder(const ByteFolder&) = delete;
    ByteFolder& operator=(const ByteFolder&) = delete;

    const std::string& Path() const { return m_path; }

    /// The path of `name` (the system's bytes; a subfolder first when it holds a slash), a copy
    /// of the file `from` put there, its folder made.
    std::string Copy(const std::string& name, const std::string& from) const
    {
        const std::filesystem::path path = m_path + "/" + name;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(from, path);
        return path;
    }

    /// The names in the folder `folder` (the system's bytes).
    static std::set<std::string> NamesIn(const std::string& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename());
        return names;
    }

private:
    std::string m_path;
};

} // namespace vellomy::test
