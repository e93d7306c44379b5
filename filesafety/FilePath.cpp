#include "filesafety/FilePath.h"

#include <wx/strconv.h>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vellomy
{

namespace
{
/// The length of the valid UTF-8 character at the start of `bytes`, 0 when none starts there.
size_t Utf8CharacterLength(const unsigned char* bytes, size_t available)
{
    const unsigned char lead = bytes[0];
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing beyond Unicode
    }
    if (length == 0 || available < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return 0;
    return length;
}

/// Where the extension's dot stands in the file name `name`: npos when there is none, also for
/// a name that only begins with a dot (a hidden file).
size_t ExtensionDot(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string::npos : dot;
}

/// ASCII letters in either case; every other byte as it is, whatever the locale.
bool SameIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

/// Whether `text` holds a character of the private planes, where the toolkit's file-name decoding
/// puts each byte that is no part of a UTF-8 character: such text shows no byte for what it is.
bool HoldsStandInBytes(const wxString& text)
{
    for (const wxUniChar c : text)
        if (c.GetValue() >= 0xF0000)
            return true;
    return false;
}

/// The path that `path` names once its symbolic links are followed; empty when they go round in
/// a loop.
std::string FollowLinks(std::string current)
{
    constexpr int MostLinks = 40; // as the system gives up on a path
    for (int links = 0; links <= MostLinks; ++links)
    {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = ::readlink(current.c_str(), target.data(), PATH_MAX);
        if (length <= 0)
            return current;
        std::string next(target.data(), static_cast<size_t>(length));
        // A relative link is relative to the folder the link is in.
        const size_t slash = current.rfind('/');
        if (next[0] != '/' && slash != std::string::npos)
            next = current.substr(0, slash + 1) + next;
        current = next;
    }
    return std::string();
}

} // namespace

FilePath FilePath::FromText(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.fn_str();
    if (bytes && (bytes.length() > 0 || text.empty()))
        return FilePath(std::string(bytes.data(), bytes.length()));
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return FilePath(std::string(utf8.data(), utf8.length()));
}

wxString FilePath::InWords() const
{
    const wxString decoded(m_bytes.c_str(), *wxConvFileName, m_bytes.size());
    if (m_bytes.empty() || (!decoded.empty() && !HoldsStandInBytes(decoded)))
        return decoded;
    // Not text in the file names' encoding: each whole UTF-8 character as itself, any other
    // byte by its value.
    wxString words;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_bytes.data());
    for (size_t at = 0; at < m_bytes.size();)
    {
        const size_t length = Utf8CharacterLength(bytes + at, m_bytes.size() - at);
        if (length == 0)
        {
            words += wxString::Format("\\x%02x", bytes[at]);
            ++at;
            continue;
        }
        words += wxString::FromUTF8(m_bytes.data() + at, length);
        at += length;
    }
    return words;
}

FilePath FilePath::Folder() const
{
    const size_t slash = m_bytes.rfind('/');
    if (slash == std::string::npos)
        return FilePath(".");
    return FilePath(slash == 0 ? "/" : m_bytes.substr(0, slash));
}

std::string FilePath::Name() const
{
    const size_t slash = m_bytes.rfind('/');
    return slash == std::string::npos ? m_bytes : m_bytes.substr(slash + 1);
}

FilePath FilePath::Child(const std::string& name) const
{
    if (!m_bytes.empty() && m_bytes.back() == '/')
        return FilePath(m_bytes + name);
    return FilePath(m_bytes + "/" + name);
}

bool FilePath::HasExtension() const
{
    return ExtensionDot(Name()) != std::string::npos;
}

std::string FilePath::Extension() const
{
    const std::string name = Name();
    const size_t dot = ExtensionDot(name);
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool FilePath::HasExtension(const std::string& extension) const
{
    return HasExtension() && SameIgnoringAsciiCase(Extension(), extension);
}

FilePath FilePath::LinksFollowed() const
{
    const FilePath followed(FollowLinks(m_bytes));
    if (followed.empty())
        return followed;
    FilePath absolute = followed;
    if (absolute.m_bytes[0] != '/')
    {
        std::vector<char> here(PATH_MAX + 1);
        if (::getcwd(here.data(), here.size()))
            absolute = FilePath(here.data()).Child(absolute.m_bytes);
    }
    char* folder = ::realpath(absolute.Folder().c_str(), nullptr);
    if (!folder)
        return absolute;
    const FilePath named(folder);
    std::free(folder);
    return named.Child(absolute.Name());
}

bool FilePath::Exists() const
{
    struct stat info;
    return !m_bytes.empty() && ::lstat(m_bytes.c_str(), &info) == 0;
}

bool FilePath::FileExists() const
{
    struct stat info;
    return !m_bytes.empty() && ::stat(m_bytes.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace vellomy
