// The title the window shows while a document opens, as GTK hands it to the window manager: a
// large document said "*[name] (unsaved)" for up to ten seconds of its opening, with nothing
// edited.
#include "MainFrameFixture.h"
#include "support/Desktop.h"
#include "support/HostileRichText.h"

#include <gtk/gtk.h>
#include <wx/ffile.h>

#include <memory>
#include <string>
#include <vector>

namespace vellomy
{
namespace
{

using test::MainFrameFixture;

// Every title the window takes while it lives, in order.
class TitleRecord
{
public:
    explicit TitleRecord(wxWindow& window) : m_window(GTK_WIDGET(window.GetHandle()))
    {
        m_handler =
            g_signal_connect(m_window, "notify::title", G_CALLBACK(&TitleRecord::Noted), &m_titles);
    }
    ~TitleRecord() { g_signal_handler_disconnect(m_window, m_handler); }
    TitleRecord(const TitleRecord&) = delete;
    TitleRecord& operator=(const TitleRecord&) = delete;

    const std::vector<std::string>& Titles() const { return m_titles; }

private:
    static void Noted(GtkWindow* window, GParamSpec*, std::vector<std::string>* titles)
    {
        const char* title = gtk_window_get_title(window);
        titles->push_back(title ? title : "");
    }

    GtkWidget* m_window;
    gulong m_handler = 0;
    std::vector<std::string> m_titles;
};

class OpeningTitleTest : public MainFrameFixture
{
protected:
    test::TempFolder folder;
};

TEST_F(OpeningTitleTest, ALargeDocumentIsCalledSavedFromTheStartOfItsOpening)
{
    // As many text boxes as a document holds, each with a long paragraph.
    std::string bytes = "<kvd>\n<npages>1</npages>\n";
    for (int i = 0; i < DocumentBase::MaxObjects; ++i)
        bytes += "<q>\n<type>5</type>\n<cw>700</cw>\n<ch>900</ch>\n<order>" +
                 std::to_string(i + 1) + "</order>\n<xpos>40</xpos>\n<ypos>40</ypos>\n<buffer>" +
                 test::WordsRichText(5000) + "\x1E</buffer>\n</q>\n";
    bytes += "</kvd>\n";
    const wxString path = folder.File("large.puz");
    wxFFile(path, "wb").Write(bytes.data(), bytes.size());

    const TitleRecord record(*frame);
    test::ModalAnswerer noMessage;
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    ASSERT_EQ(Doc().GetNumCells(), DocumentBase::MaxObjects);
    // What the window does once it takes events again, up to a paint asked for after the open.
    const auto paints = std::make_shared<int>(0);
    View().Bind(wxEVT_PAINT,
                [paints](wxPaintEvent& event)
                {
                    ++*paints;
                    event.Skip();
                });
    View().Refresh();
    ASSERT_TRUE(test::WaitFor([paints] { return *paints > 0; }));
    const std::string saved = "Vellomy 1.1 - [large.puz]";
    ASSERT_FALSE(record.Titles().empty()) << "the window took no title";
    for (const std::string& title : record.Titles())
        EXPECT_EQ(title, saved);
    EXPECT_EQ(frame->GetTitle(), saved);
    EXPECT_TRUE(Doc().IsSaved());
}

} // namespace
} // namespace vellomy
