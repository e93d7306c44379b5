#include "document/TagWriter.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vellomy
{

namespace
{
constexpr size_t FlushSize = 64 * 1024;

// The file that `path` names once its symbolic links are followed: saving replaces that file
// and keeps the links. Empty when the links go round in a loop.
wxString FollowLinks(const wxString& path)
{
    constexpr int MostLinks = 40; // as the system gives up on a path
    std::string current(path.fn_str());
    for (int links = 0; links <= MostLinks; ++links)
    {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return wxString(current.c_str(), *wxConvFileName);
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = ::readlink(current.c_str(), target.data(), PATH_MAX);
        if (length <= 0)
            return wxString(current.c_str(), *wxConvFileName);
        std::string next(target.data(), static_cast<size_t>(length));
        // A relative link is relative to the folder the link is in.
        const size_t slash = current.rfind('/');
        if (next[0] != '/' && slash != std::string::npos)
            next = current.substr(0, slash + 1) + next;
        current = next;
    }
    return wxString();
}

// Whether the target's mode forbids the user who saves to write it, as a program that opened it
// for writing would be told, whatever the user's privileges (a protected file is not replaced
// by a rename, which asks only the folder). False when it does not exist.
bool IsWriteProtected(const wxString& target)
{
    struct stat info;
    if (::stat(target.fn_str(), &info) != 0)
        return false;
    mode_t bit = S_IWOTH;
    if (info.st_uid == ::geteuid())
        bit = S_IWUSR;
    else if (info.st_gid == ::getegid())
        bit = S_IWGRP;
    else
    {
        std::vector<gid_t> groups(static_cast<size_t>(std::max(0, ::getgroups(0, nullptr))));
        const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
        for (int i = 0; i < count; ++i)
            if (groups[static_cast<size_t>(i)] == info.st_gid)
                bit = S_IWGRP;
    }
    return (info.st_mode & bit) == 0 || ::access(target.fn_str(), W_OK) != 0;
}

// What keeps a save from replacing the target, found before anything is written.
enum class Obstacle
{
    None,
    WriteProtected,
    FolderInTheWay, // a folder where the temporary file goes, which no save removes
};

Obstacle ObstacleTo(const wxString& target)
{
    if (IsWriteProtected(target))
        return Obstacle::WriteProtected;
    struct stat info;
    if (::lstat(TagWriter::TemporaryPath(target).fn_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return Obstacle::FolderInTheWay;
    return Obstacle::None;
}

// The mode the target ends up with: that of the file it replaces, else what a new file gets.
mode_t TargetMode(const wxString& target)
{
    struct stat info;
    if (::stat(target.fn_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

TagWriter::TagWriter() = default;

TagWriter::TagWriter(const wxString& path) : m_toFile(true), m_target(FollowLinks(path))
{
    wxLogNull quiet; // failures are reported through IsOk and Commit, not by the toolkit
    if (m_target.empty())
    {
        m_ok = false;
        return;
    }
    if (ObstacleTo(m_target) != Obstacle::None)
    {
        m_ok = false;
        return;
    }
    // Beside the file itself, so that the rename stays within its file system. A temporary
    // file left by a save that was cut short goes first; a link there is removed, not followed.
    const wxString temp = TemporaryPath(m_target);
    ::unlink(temp.fn_str());
    const int fd = ::open(temp.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        m_ok = false;
        return;
    }
    m_file.Attach(fd);
    m_tempPath = temp;
}

wxString TagWriter::TemporaryPath(const wxString& target)
{
    // The document's own name with a suffix, cut where the name would pass the longest one a
    // folder holds.
    constexpr size_t MostNameBytes = 255;
    static const char Suffix[] = ".saving";
    const wxFileName file(target);
    std::string name(file.GetFullName().fn_str());
    name.resize(std::min(name.size(), MostNameBytes - (sizeof(Suffix) - 1)));
    name += Suffix;
    const wxString folder = file.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    return folder + wxString(name.c_str(), *wxConvFileName);
}

wxString TagWriter::WhyNotSaved(const wxString& path)
{
    const wxString target = FollowLinks(path);
    if (target.empty())
        return wxString();
    switch (ObstacleTo(target))
    {
    case Obstacle::WriteProtected:
        return "it is write-protected";
    case Obstacle::FolderInTheWay:
        return wxString::Format("a folder named \"%s\" is in the way",
                                wxFileName(TemporaryPath(target)).GetFullName());
    default:
        return wxString();
    }
}

TagWriter::~TagWriter()
{
    if (m_toFile && !m_committed)
        Discard();
}

void TagWriter::Discard()
{
    wxLogNull quiet;
    if (m_file.IsOpened())
        m_file.Close();
    if (!m_tempPath.empty())
        wxRemoveFile(m_tempPath);
    m_tempPath.clear();
}

void TagWriter::Write(const char* text)
{
    Write(text, std::strlen(text));
}

void TagWriter::Write(const void* data, size_t count)
{
    if (!m_ok)
        return;
    // A large piece (a text box's contents) goes to the file as it is, after what is buffered:
    // a save does not hold it twice.
    if (m_toFile && count >= FlushSize)
    {
        wxLogNull quiet;
        if (Flush() && m_file.Write(data, count) != count)
            m_ok = false;
        return;
    }
    m_buffer.append(static_cast<const char*>(data), count);
    if (m_toFile && m_buffer.size() >= FlushSize)
        Flush();
}

void TagWriter::WriteTag(const char* name, int value)
{
    WriteTag(name, std::to_string(value));
}

void TagWriter::WriteTag(const char* name, const std::string& value)
{
    std::string piece;
    piece.reserve(2 * std::strlen(name) + value.size() + 6);
    AppendTag(piece, name, value);
    Write(piece);
}

void TagWriter::AppendTag(std::string& into, const char* name, const std::string& value,
                          const char* closing)
{
    into += '<';
    into += name;
    into += '>';
    into += value;
    into += "</";
    into += closing;
    into += ">\n";
}

bool TagWriter::Flush()
{
    if (!m_toFile || !m_ok)
        return m_ok;
    wxLogNull quiet;
    if (!m_buffer.empty() && m_file.Write(m_buffer.data(), m_buffer.size()) != m_buffer.size())
        m_ok = false;
    m_buffer.clear();
    return m_ok;
}

bool TagWriter::Commit()
{
    if (!m_toFile || m_committed)
        return m_ok;
    m_committed = true;
    if (Flush())
    {
        wxLogNull quiet;
        // The bytes must be on disk before the rename makes them the document.
        if (::fsync(m_file.fd()) != 0 || !m_file.Close())
            m_ok = false;
        else if (IsWriteProtected(m_target))
            m_ok = false;
        else if (::chmod(m_tempPath.fn_str(), TargetMode(m_target)) != 0)
            m_ok = false;
        else if (!wxRenameFile(m_tempPath, m_target, true))
            m_ok = false;
        else
            m_tempPath.clear();
    }
    if (!m_ok)
        Discard();
    return m_ok;
}

} // namespace vellomy
