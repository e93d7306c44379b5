#pragma once
// The real main window shown, a hand on its page view through the X server, and a folder for the
// worksheets a test writes, opens and saves as a user does.
#include "MainFrameFixture.h"
#include "support/HandDriver.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <memory>
#include <string>
#include <vector>

namespace vellomy::test
{

class ByHandFixture : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        ShowAndWait(*frame);
        hand = std::make_unique<HandDriver>(View());
    }

    /// Writes `bytes` as the file `name` in the folder and opens it, with no message.
    void OpenBytes(const wxString& name, const std::string& bytes)
    {
        const wxString path = folder.File(name);
        {
            wxFFile file(path, "wb");
            ASSERT_TRUE(file.Write(bytes.data(), bytes.size()) == bytes.size());
        }
        ModalAnswerer noMessage;
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        ASSERT_EQ(noMessage.Seen(), std::vector<wxString>{});
    }

    /// File > Save As under `name` in the folder, File > Close, and the file saved opened again:
    /// the messages shown meanwhile (each is cancelled).
    std::vector<wxString> SaveAsAndOpenAgain(const wxString& name)
    {
        const wxString path = folder.File(name);
        ModalAnswerer messages;
        SaveAs(path);
        EXPECT_TRUE(Doc().IsSaved()) << "saved as " << path;
        Command(cmd::Close);
        EXPECT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        EXPECT_NE(frame->GetDocument(), nullptr);
        return messages.Seen();
    }

    std::unique_ptr<HandDriver> hand;
    TempFolder folder;
};

} // namespace vellomy::test
