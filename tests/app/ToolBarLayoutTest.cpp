/*
 * Builds the main and shape toolbars on a frame that is never shown and compares what wxWidgets
 * then holds with the layout's entry lists and the command table. The fixture supplies the frame
 * and two maker callbacks, which the main toolbar's builder calls to get its font face and text
 * colour controls; plain wx controls do for most tests, and the last one uses the real classes. A
 * shared helper walks a finished toolbar position by position beside its list. Where enabled
 * states matter, a command context goes through the rules and the decision is applied to the
 * toolbar, after which the tools or controls are asked.
 */
#include "app/ToolBarLayout.h"

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/DocumentCommands.h"
#include "resources/Pictures.h"
#include "view/FontComboCtrl.h"
#include "view/colourpicker.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>

namespace vellomy
{
namespace
{

// The built toolbar holds the layout's tools in order, each as its command defines it.
void ExpectTools(wxToolBar* toolbar, const std::vector<ToolEntry>& entries)
{
    // A wrong count ends the helper here, before the loop could ask for a position the toolbar
    // lacks. The assertion returns from this helper only, so the calling test still runs on.
    ASSERT_EQ(toolbar->GetToolsCount(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const ToolEntry& entry = entries[i];
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(i);
        SCOPED_TRACE(testing::Message() << "position " << i << " " << entry.shortHelp);
        EXPECT_EQ(tool->IsSeparator(), entry.kind == ToolEntry::Kind::Separator);
        // A separator is checked for its kind alone; the command lookup below is for the other
        // entries.
        if (entry.kind == ToolEntry::Kind::Separator)
            continue;
        const Command& command = CommandTable::Get(entry.id);
        EXPECT_EQ(tool->GetId(), entry.id);
        EXPECT_TRUE(tool->GetLabel().empty());
        if (command.tool.kind == CommandTool::Kind::Control)
        {
            // An embedded control carries its tooltip on its own window, so the help text is read
            // there and the button checks below are skipped.
            ASSERT_TRUE(tool->IsControl());
            EXPECT_EQ(tool->GetControl()->GetToolTipText(), command.tool.shortHelp);
            continue;
        }
        EXPECT_EQ(tool->GetKind(),
                  command.tool.kind == CommandTool::Kind::Check ? wxITEM_CHECK : wxITEM_NORMAL);
        EXPECT_EQ(tool->GetShortHelp(), command.tool.shortHelp);
        EXPECT_EQ(tool->GetLongHelp(), command.ToolLongHelp());
        // The picture must exist before its size means anything. Only the sizes are compared, so
        // two pictures of equal size would pass for each other.
        ASSERT_NE(Pictures::FindXpm(command.tool.picture), nullptr);
        EXPECT_EQ(tool->GetNormalBitmap().GetSize(),
                  Pictures::GetBitmap(command.tool.picture).GetSize());
    }
}

// The makers capture the fixture and record what they create, so a test can compare the control
// found in the toolbar with the very one made. Both pointers stay null until a main toolbar is
// built with these makers.
class ToolBarLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "toolbars");
        m_controls.fontFace = [this](wxToolBar* parent)
        {
            m_fontFace = new wxComboBox(parent, cmd::FontFace, "Times New Roman");
            return m_fontFace;
        };
        m_controls.textColour = [this](wxToolBar* parent)
        {
            m_colour = new wxButton(parent, cmd::TextColour, "colour");
            return m_colour;
        };
    }
    // The controls are children of the toolbar and the toolbar is a child of the frame, so
    // destroying the frame disposes of them all and no test deletes them itself.
    void TearDown() override { m_frame->Destroy(); }

    wxFrame* m_frame = nullptr;
    MainToolBarControls m_controls;
    wxControl* m_fontFace = nullptr;
    wxControl* m_colour = nullptr;
};

TEST_F(ToolBarLayoutTest, MainToolBarHoldsItsToolsInOrder)
{
    wxToolBar* toolbar = ToolBarLayout::BuildMainToolBar(m_frame, m_controls);
    m_frame->SetToolBar(toolbar);
    EXPECT_EQ(toolbar->GetId(), cmd::MainToolBar);
    EXPECT_EQ(toolbar->GetName(), "toolbar");
    EXPECT_EQ(toolbar->GetParent(), m_frame);
    EXPECT_TRUE(toolbar->HasFlag(wxTB_FLAT));
    EXPECT_FALSE(toolbar->HasFlag(wxTB_VERTICAL));
    EXPECT_EQ(toolbar->GetToolSeparation(), 5);
    ExpectTools(toolbar, ToolBarLayout::GetMainTools());
    // the makers' own controls sit in the toolbar, and the main window can find them
    EXPECT_EQ(toolbar->FindControl(cmd::FontFace), m_fontFace);
    EXPECT_EQ(toolbar->FindControl(cmd::TextColour), m_colour);
    EXPECT_EQ(m_fontFace->GetParent(), toolbar);
}

TEST_F(ToolBarLayoutTest, FontSizeBoxOffersSixteenSizesAndStartsAtTwelve)
{
    wxToolBar* toolbar = ToolBarLayout::BuildMainToolBar(m_frame, m_controls);
    auto* sizes = dynamic_cast<wxComboBox*>(toolbar->FindControl(cmd::FontSize));
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->GetValue(), "12");
    const char* expected[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                              "20", "22", "24", "26", "28", "36", "48", "72"};
    // Guards the loop below, which reads indices 0 to 15.
    ASSERT_EQ(sizes->GetCount(), 16u);
    for (unsigned i = 0; i < 16; ++i)
        EXPECT_EQ(sizes->GetString(i), expected[i]);
    EXPECT_FALSE(sizes->HasFlag(wxCB_READONLY)); // sizes can also be typed
    EXPECT_EQ(sizes->GetName(), "comboBox");
    EXPECT_GE(sizes->GetSize().x, 60);
    EXPECT_GE(sizes->GetSize().x, sizes->GetBestSize().x); // wide enough to show "12"
}

// The toolbar is built with every tool on; the rules give the window its start, where Zoom In is
// off (the zoom begins at its largest).
TEST_F(ToolBarLayoutTest, ToolsAreBuiltOnAndTheStartRulesTurnZoomInOff)
{
    wxToolBar* toolbar = ToolBarLayout::BuildMainToolBar(m_frame, m_controls);
    for (const ToolEntry& entry : ToolBarLayout::GetMainTools())
    {
        // Separators stand for no command, so they have no enabled state worth asking.
        if (entry.kind != ToolEntry::Kind::Separator)
        {
            EXPECT_TRUE(toolbar->GetToolEnabled(entry.id)) << entry.shortHelp;
        }
    }
    // Only the open document is set; everything else keeps the context's defaults, and from those
    // the rules turn Zoom In off and leave Zoom Out on.
    CommandContext start;
    start.documentOpen = true;
    DocumentCommands::Apply(CommandRules::Decide(start), nullptr, toolbar, nullptr);
    EXPECT_FALSE(toolbar->GetToolEnabled(cmd::ZoomIn));
    EXPECT_TRUE(toolbar->GetToolEnabled(cmd::ZoomOut));
}

TEST_F(ToolBarLayoutTest, MissingMakersLeaveTheirControlsOut)
{
    wxToolBar* toolbar = ToolBarLayout::BuildMainToolBar(m_frame, MainToolBarControls());
    // Two entries fewer, one for each absent maker. The size box needs no maker, so it is still
    // found below.
    EXPECT_EQ(toolbar->GetToolsCount(), ToolBarLayout::GetMainTools().size() - 2);
    EXPECT_EQ(toolbar->FindById(cmd::FontFace), nullptr);
    EXPECT_EQ(toolbar->FindById(cmd::TextColour), nullptr);
    EXPECT_NE(toolbar->FindControl(cmd::FontSize), nullptr);
}

TEST_F(ToolBarLayoutTest, ShapeToolBarRunsDownWithTheDrawingTools)
{
    wxToolBar* toolbar = ToolBarLayout::BuildShapeToolBar(m_frame);
    EXPECT_EQ(toolbar->GetId(), cmd::ShapeToolBar);
    EXPECT_TRUE(toolbar->HasFlag(wxTB_VERTICAL));
    EXPECT_TRUE(toolbar->HasFlag(wxTB_FLAT));
    EXPECT_EQ(toolbar->GetToolSeparation(), 5);
    // Holds because the test never calls SetToolBar: the builder must not attach the toolbar to
    // the frame itself.
    EXPECT_NE(m_frame->GetToolBar(), toolbar); // the main window's sizer places it
    ExpectTools(toolbar, ToolBarLayout::GetShapeTools());
    for (const ToolEntry& entry : ToolBarLayout::GetShapeTools())
        EXPECT_TRUE(toolbar->GetToolEnabled(entry.id));
}

TEST_F(ToolBarLayoutTest, TheRealFontBoxAndColourPickerJoinTheToolbar)
{
    // Kept as locals of the real types, so the test can call their own methods. The makers capture
    // them by reference, and both are filled once the main toolbar has been built.
    FontComboCtrl* face = nullptr;
    wxColourPicker* picker = nullptr;
    MainToolBarControls controls;
    controls.fontFace = [&face](wxToolBar* parent)
    {
        face = new FontComboCtrl(parent, cmd::FontFace, wxSize(225, 25));
        face->SetValue("Times New Roman");
        return face;
    };
    controls.textColour = [&picker](wxToolBar* parent)
    {
        picker = new wxColourPicker(parent, cmd::TextColour, "Text Color");
        picker->SetColour(*wxBLACK, true);
        return picker;
    };
    wxToolBar* toolbar = ToolBarLayout::BuildMainToolBar(m_frame, controls);
    m_frame->SetToolBar(toolbar);
    EXPECT_EQ(toolbar->FindControl(cmd::FontFace), face);
    EXPECT_EQ(toolbar->FindControl(cmd::TextColour), picker);
    // The maker sets no tooltip on the font box, so this text has to come from building the
    // toolbar.
    EXPECT_EQ(face->GetToolTipText(), "Font Style");
    EXPECT_EQ(picker->GetToolTipText(), "Text Color");
    EXPECT_EQ(picker->GetColour(), *wxBLACK);

    // A default context has no document open: the colour picker goes off while the font box stays
    // on. Applying a second decision with a document open must turn the picker on again, which
    // shows that the state reaches the control's own window both ways.
    DocumentCommands::Apply(CommandRules::Decide(CommandContext()), nullptr, toolbar, nullptr);
    EXPECT_FALSE(picker->IsEnabled());
    EXPECT_TRUE(face->IsEnabled());
    CommandContext open;
    open.documentOpen = true;
    DocumentCommands::Apply(CommandRules::Decide(open), nullptr, toolbar, nullptr);
    EXPECT_TRUE(picker->IsEnabled());
}

} // namespace
} // namespace vellomy
