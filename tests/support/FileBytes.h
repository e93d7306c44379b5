#pragma once
// The bytes of a file, for the tests that compare what was written with what a file holds, and
// count what it holds.
#include <wx/ffile.h>
#include <wx/string.h>
#include <wx/wfstream.h>
#include <wx/zstream.h>

#include <memory>
#include <string>
#include <unistd.h>

namespace vellomy::test
{

/// Every byte of the file at `path`; empty when it cannot be opened.
inline std::string FileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    char buffer[4096];
    size_t got = 0;
    while (file.IsOpened() && (got = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    return bytes;
}

/// Every byte that the file at `path` holds, unzipped when its name ends in ".gz" (large inputs
/// are kept compressed); empty when it cannot be read.
inline std::string UnzippedFileBytes(const wxString& path)
{
    wxFileInputStream file(path);
    if (!file.IsOk())
        return std::string();
    std::unique_ptr<wxInputStream> unzipped;
    if (path.EndsWith(".gz"))
        unzipped = std::make_unique<wxZlibInputStream>(file, wxZLIB_GZIP);
    wxInputStream& in = unzipped ? *unzipped : static_cast<wxInputStream&>(file);
    std::string bytes;
    char block[65536];
    while (in.Read(block, sizeof block).LastRead() > 0)
        bytes.append(block, in.LastRead());
    return bytes;
}

/// Every byte of the open file `fd`, read from its start; empty when it cannot be read.
inline std::string OpenFileBytes(int fd)
{
    std::string bytes;
    char buffer[64 * 1024];
    for (off_t at = 0;;)
    {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got <= 0)
            return bytes;
        bytes.append(buffer, static_cast<size_t>(got));
        at += got;
    }
}

/// How often `part` stands in `bytes` (places that overlap counted each).
inline size_t Occurrences(const std::string& bytes, const std::string& part)
{
    size_t count = 0;
    for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1))
        ++count;
    return count;
}

} // namespace vellomy::test
