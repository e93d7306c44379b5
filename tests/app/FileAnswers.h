#pragma once
// Answers the program's file dialogs in a test, in order, and checks that each was asked for.
#include "app/FileDialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace vellomy::test
{

/// While alive, each file dialog gets the next queued answer: a path (empty for Cancel), or a
/// function that sees the dialog first. A path given as text is the test's own name, encoded
/// as the system encodes file names.
class FileAnswers
{
public:
    using Answer = std::function<wxString(wxFileDialog&)>;

    FileAnswers()
    {
        FileDialogs::SetAnswer(
            [this](wxFileDialog& dialog)
            {
                m_messages.push_back(dialog.GetMessage());
                if (m_answers.empty())
                {
                    ADD_FAILURE() << "unexpected file dialog: " << dialog.GetMessage().utf8_str();
                    return FilePath();
                }
                const std::function<FilePath(wxFileDialog&)> answer = m_answers.front();
                m_answers.pop_front();
                return answer(dialog);
            });
    }
    ~FileAnswers()
    {
        FileDialogs::SetAnswer(nullptr);
        EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " file dialog(s) never came";
    }
    FileAnswers(const FileAnswers&) = delete;
    FileAnswers& operator=(const FileAnswers&) = delete;

    FileAnswers& Then(Answer answer)
    {
        m_answers.push_back([answer](wxFileDialog& dialog)
                            { return FilePath::FromText(answer(dialog)); });
        return *this;
    }
    FileAnswers& ThenChoose(const wxString& path)
    {
        return Then([path](wxFileDialog&) { return path; });
    }
    /// The path as the system's bytes.
    FileAnswers& ThenChoose(const FilePath& path)
    {
        m_answers.push_back([path](wxFileDialog&) { return path; });
        return *this;
    }
    FileAnswers& ThenCancel() { return ThenChoose(wxEmptyString); }

    /// The messages ("Open", "Save As", "Open Image") of the dialogs answered so far.
    const std::vector<wxString>& Messages() const { return m_messages; }

private:
    std::deque<std::function<FilePath(wxFileDialog&)>> m_answers;
    std::vector<wxString> m_messages;
};

} // namespace vellomy::test
