#pragma once
// A name chosen in a save dialog, with what the user agreed to replace there.
#include "filesafety/FileStamp.h"

#include <optional>
#include <utility>

namespace vellomy
{

/// A name chosen in a save dialog and what a save may write over there: exactly the file the user
/// was shown in a question about the name (the dialog's own question or the program's), as it
/// stood when the question was put; where no question was put, no file. Whatever else stands
/// there when the save comes was saved by another window or program, and is asked about.
class SaveChoice
{
public:
    /// No name: the dialog was cancelled.
    SaveChoice() = default;

    /// `path`, about which the user was asked nothing: no file may be written over.
    static SaveChoice Unasked(const FilePath& path)
    {
        return SaveChoice(path, ExpectedFile(std::nullopt));
    }
    /// `path`, about which a question is put now: the file that stands there now may be written
    /// over once the user agrees (ExpectedFile::Shown).
    static SaveChoice Asked(const FilePath& path)
    {
        return SaveChoice(path, ExpectedFile::Shown(path));
    }

    bool empty() const { return m_path.empty(); }
    const FilePath& Path() const { return m_path; }
    const ExpectedFile& Expected() const { return m_expected; }

private:
    SaveChoice(FilePath path, ExpectedFile expected)
        : m_path(std::move(path)), m_expected(std::move(expected))
    {
    }

    FilePath m_path;
    ExpectedFile m_expected{std::nullopt};
};

} // namespace vellomy
