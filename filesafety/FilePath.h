#pragma once
// A path to a file as the system spells it.
#include <wx/string.h>

#include <string>
#include <utility>

namespace vellomy
{

/// A file's path as the system holds it: bytes, whatever the locale makes of them. A path stays
/// so from where the user named the file (the command line, a file dialog) to every system call,
/// so that a name that is no valid text in the locale still names its file. It becomes text only
/// to be shown (InWords), never to be used as a path again.
class FilePath
{
public:
    FilePath() = default;
    /// The path whose bytes are `bytes`.
    explicit FilePath(std::string bytes) : m_bytes(std::move(bytes)) {}
    /// A path that is text to begin with (spelt by the program, or typed where the toolkit gives
    /// only text), encoded as the system encodes file names, else as UTF-8.
    static FilePath FromText(const wxString& text);

    /// The system's bytes.
    const std::string& Bytes() const { return m_bytes; }
    /// The system's bytes, for a system call.
    const char* c_str() const { return m_bytes.c_str(); }
    bool empty() const { return m_bytes.empty(); }

    /// The path for the user to read, in a message or a title: decoded as file names are, and a
    /// byte that is no part of a character shown as "\xNN", so that no path is lost from a
    /// message.
    wxString InWords() const;

    /// The last part of the path for the user to read, as InWords.
    wxString NameInWords() const { return FilePath(Name()).InWords(); }

    /// The folder that holds the file: "." for a bare name, "/" at the root.
    FilePath Folder() const;
    /// The last part of the path, after its last slash (the system's bytes).
    std::string Name() const;
    /// The path of `name` (the system's bytes) in this folder.
    FilePath Child(const std::string& name) const;
    /// This path with `suffix` appended to its last part.
    FilePath WithSuffix(const std::string& suffix) const { return FilePath(m_bytes + suffix); }

    /// Whether the last part has an extension: a dot after its first byte (".profile" has none,
    /// "sheet." has an empty one).
    bool HasExtension() const;
    /// The last part's extension, after its last dot (the system's bytes); empty without one.
    std::string Extension() const;
    /// Whether the extension is `extension` (ASCII letters in either case), so that "SHEET.PUZ"
    /// and "sheet.puz" are both documents.
    bool HasExtension(const std::string& extension) const;

    /// The file that this path names once its symbolic links are followed (they stay): from the
    /// root, its folder named as the system names it (no links, no "..") where the folder exists,
    /// so that one file has one such name whichever way it was reached. Empty when the links go
    /// round in a loop. A save writes this file, and what is kept of a file is kept under it.
    FilePath LinksFollowed() const;

    /// Whether anything (a file, a folder, a link, even one that leads nowhere) has this name.
    bool Exists() const;
    /// Whether a regular file has this name, symbolic links followed.
    bool FileExists() const;

    bool operator==(const FilePath& other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const FilePath& other) const { return m_bytes != other.m_bytes; }

private:
    std::string m_bytes;
};

} // namespace vellomy
