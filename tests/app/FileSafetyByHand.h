#pragma once
// The main window on worksheets that other windows and programs save at the same time, and that
// a crash left cut: worksheets as large as users keep them, a data folder of the test's own for
// the kept copies, and saves in other processes stopped where a crash would stop them.
#include "FileByHandFixture.h"
#include "app/DocumentLoader.h"
#include "document/DocumentReader.h"
#include "document/ImageWrap.h"
#include "filesafety/KeptCopy.h"
#include "filesafety/KeptCopyLook.h"
#include "support/ChildRun.h"
#include "support/FileBytes.h"
#include "support/FolderNames.h"
#include "support/SaveInAnotherProcess.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy::test
{

/// The user's data folder, where kept copies go, for the window and every process the test
/// starts: a new folder of the test's own while the object lives.
class OwnDataFolder
{
public:
    /// The new folder `path`, of the user the work runs as.
    explicit OwnDataFolder(const wxString& path, RunAs user = RunAs::ThisUser) : m_path(path)
    {
        const char* old = std::getenv("XDG_DATA_HOME");
        m_old = old ? old : "";
        wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL);
        const passwd* nobody = user == RunAs::Nobody ? ::getpwnam("nobody") : nullptr;
        if (nobody)
        {
            EXPECT_EQ(::chown(path.fn_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        ::setenv("XDG_DATA_HOME", path.fn_str(), 1);
    }
    ~OwnDataFolder() { ::setenv("XDG_DATA_HOME", m_old.c_str(), 1); }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;

    const wxString& Path() const { return m_path; }
    /// What the folder of kept copies holds: copies' folders, records, copies set aside; not the
    /// keys beside the records, which only spare a look work.
    std::set<wxString> Kept() const
    {
        std::set<wxString> kept;
        for (const wxString& name : NamesIn(m_path + "/vellomy/kept"))
            if (!name.EndsWith(KeptListing::KeySuffix))
                kept.insert(name);
        return kept;
    }
    /// The records of copies that may be offered.
    std::set<wxString> Records() const
    {
        std::set<wxString> records;
        for (const wxString& name : Kept())
            if (name.EndsWith(KeptEntry::RecordSuffix))
                records.insert(name);
        return records;
    }
    /// The bytes of the file `name` in the folder of kept copies.
    std::string Bytes(const wxString& name) const
    {
        return FileBytes(m_path + "/vellomy/kept/" + name);
    }

private:
    wxString m_path;
    std::string m_old;
};

class FileSafetyByHand : public FileByHandFixture
{
protected:
    /// A worksheet of about 9 MB, as in the issue: the fixture's text boxes and rectangle and a
    /// picture of 1732 x 1732 pixels, on `pages` pages; its bytes as the program writes them.
    /// Worksheets of other page counts differ all along, so that a mix of two shows.
    std::string Worksheet(int pages) const
    {
        return Worksheet(pages, static_cast<unsigned char>(40 * pages));
    }
    /// The same with the picture's pixels of the grey `shade`, `side` pixels square: worksheets
    /// of one page count and other shades differ only in the picture's pixels, so that a mix of
    /// two still reads; one with a larger picture holds pixels where one with a smaller ends.
    std::string Worksheet(int pages, unsigned char shade, int side = 1732) const
    {
        Document document;
        DocumentReader reader(frame->GetFactory());
        EXPECT_TRUE(reader.Read(FilePath(Fixture()), document)) << reader.GetError();
        wxImage picture(side, side);
        std::fill(picture.GetData(), picture.GetData() + 3 * side * side, shade);
        auto image = std::make_unique<Image>(picture);
        image->SetPosition(350, 440);
        image->Rescale(wxSize(200, 200));
        EXPECT_NE(document.Add(std::move(image)), nullptr);
        while (document.GetNumPages() < pages)
            document.AddPage();
        TagWriter out;
        EXPECT_TRUE(document.WriteTo(out));
        return out.GetBytes();
    }

    /// A worksheet of about 1 MB whose first text box holds 4,000 paragraphs, each with its own
    /// font and colour attributes, that name `version` (five letters): worksheets of other
    /// versions differ only in those letters, so that a mix of two still reads.
    static std::string LongTextWorksheet(const std::string& version)
    {
        EXPECT_EQ(version.size(), 5u);
        std::string bytes = FileBytes(Fixture());
        const std::string words = "The first paragraph holds a few words.";
        const size_t start = bytes.rfind("<paragraph>", bytes.find(words));
        const size_t end = bytes.find("</paragraph>", start) + std::string("</paragraph>").size();
        const std::string paragraph = bytes.substr(start, end - start);
        std::string paragraphs;
        for (int line = 0; line < 4000; ++line)
        {
            std::string each = paragraph;
            char said[64];
            std::snprintf(said, sizeof said, "Line %04d of the %s worksheet holds its words.", line,
                          version.c_str());
            each.replace(each.find(words), words.size(), said);
            paragraphs += each + "\n    ";
        }
        bytes.replace(start, end - start, paragraphs);
        return bytes;
    }

    /// The copy an open of the file at `path` in the window finds to offer, the file judged as
    /// the window judges it.
    std::optional<KeptCopy> LookAsTheWindowDoes(const wxString& path) const
    {
        return KeptCopyLook::AtOpen(FilePath::FromText(path),
                                    DocumentLoader::WorksheetCheck(frame->GetFactory()))
            .offered;
    }

    /// Writes `bytes` as the file at `path`.
    static void Put(const wxString& path, const std::string& bytes)
    {
        ASSERT_TRUE(wxFFile(path, "wb").Write(bytes.data(), bytes.size()));
    }

    /// Writes `bytes` as the file at `path` and gives it a second name beside it (a hard link), so
    /// that saves write it in place; answers the second name.
    static wxString PutWithSecondName(const wxString& path, const std::string& bytes)
    {
        Put(path, bytes);
        const wxString second = wxFileName(path).GetPath() + "/second name.puz";
        EXPECT_EQ(::link(path.fn_str(), second.fn_str()), 0);
        return second;
    }

    /// Another program's save of `bytes` over the file at `path`, which it writes in place (the
    /// file has a second name), killed once `pieces` pieces went over the file (the copying
    /// piece is 256 KiB): the file is left cut, its whole copy kept. `become` runs first in
    /// that program.
    static void CutByAKilledSave(const wxString& path, const std::string& bytes, int pieces = 2,
                                 const std::function<bool()>& become = {})
    {
        SaveInAnotherProcess save(path, test::AsItStands, bytes, become,
                                  SaveInAnotherProcess::Hold{DiskStep::WriteOver, pieces + 1});
        ASSERT_EQ(save.KillAtHold(), "opened half held");
    }

    /// The names in the folder of the file at `path`.
    static std::set<wxString> NamesBeside(const wxString& path)
    {
        const std::vector<wxString> names = NamesIn(wxFileName(path).GetPath());
        return {names.begin(), names.end()};
    }

    /// The question about the file at `path` changed outside the window.
    static wxString ChangedQuestion(const wxString& path)
    {
        return "The file \"" + path +
               "\" was changed outside this window after it was opened or saved here. Save "
               "over it?\n\nNo keeps it as it is; File > Save As can then save this document "
               "somewhere else.";
    }

    /// A copy of the fixture in `folder`, opened through the dialog: a save that a failing step
    /// leaves to the document then writes the copy, never the project's own fixture.
    void OpenFixtureCopy()
    {
        const wxString copy = folder.File("fixture.puz");
        ASSERT_TRUE(wxCopyFile(AppData("boxes-and-rectangle.puz"), copy));
        OpenThroughTheDialog(copy.ToStdString());
    }
    /// What the document in the window writes now.
    std::string Shown() const
    {
        TagWriter out;
        EXPECT_TRUE(Doc().WriteTo(out));
        return out.GetBytes();
    }

    TempFolder folder;
};

} // namespace vellomy::test
