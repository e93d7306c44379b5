#include "app/ToolBarLayout.h"

#include "app/CommandIds.h"
#include "app/DocumentCommands.h"
#include "view/FontComboCtrl.h"
#include "view/colourpicker.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>

namespace vellomy
{
namespace
{

enum Kind
{
    Normal,
    Check,
    Control,
    Separator
};

struct Row
{
    Kind kind;
    int id;
    wxSize picture;
    const char* shortHelp;
    const char* longHelp;
};

const wxSize k24(24, 24);
const wxSize k16(16, 16);

const std::vector<Row> kMainTools = {
    {Normal, cmd::New, k24, "New", "Create a new document."},
    {Normal, cmd::Open, k24, "Open", "Open an existing document."},
    {Normal, cmd::Save, k24, "Save", "Save the document."},
    {Normal, cmd::PrintPreview, k24, "Print Preview", "Preview the document."},
    {Normal, cmd::Print, k24, "Print", "Print."},
    {Separator, 0, {}, "", ""},
    {Normal, cmd::Undo, k24, "Undo", "Undo last action."},
    {Normal, cmd::Redo, k24, "Redo", "Redo last action."},
    {Separator, 0, {}, "", ""},
    {Normal, cmd::ZoomIn, k24, "Zoom In", "Zoom In"},
    {Normal, cmd::ZoomOut, k24, "Zoom Out", "Zoom Out"},
    {Separator, 0, {}, "", ""},
    {Normal, cmd::InsertTextBox, k24, "Insert Text Box", "Add a text box to the document"},
    {Normal, cmd::InsertImage, k24, "Insert Image", "Insert an image into the document."},
    {Separator, 0, {}, "", ""},
    {Control, cmd::FontFace, {}, "Font Style", ""},
    {Separator, 0, {}, "", ""},
    {Control, cmd::FontSize, {}, "Font Size", ""},
    {Separator, 0, {}, "", ""},
    {Check, cmd::Bold, k16, "Bold Text", ""},
    {Check, cmd::Italic, k16, "Italic Text", ""},
    {Check, cmd::Underline, k16, "Underline Text", ""},
    {Normal, cmd::Subscript, k24, "Apply/Remove Subscript", ""},
    {Normal, cmd::Superscript, k24, "Apply/Remove Superscript", ""},
    {Control, cmd::TextColour, {}, "Text Color", ""},
    {Separator, 0, {}, "", ""},
    {Normal, cmd::FullScreen, k24, "Full Screen", "Maximize the window."},
};

const std::vector<Row> kShapeTools = {
    {Normal, cmd::Line, k24, "Line", "Draw a line."},
    {Normal, cmd::Ellipse, k24, "Ellipse", "Draw an ellipse."},
    {Normal, cmd::Rectangle, k24, "Rectangle", "Draw a rectangle."},
    {Normal, cmd::Triangle, k24, "Triangle", "Draw a triangle."},
    {Normal, cmd::Diamond, k24, "Diamond", "Draw a diamond."},
};

void ExpectTools(wxToolBar* toolbar, const std::vector<Row>& rows)
{
    ASSERT_EQ(toolbar->GetToolsCount(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const Row& row = rows[i];
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(i);
        SCOPED_TRACE(testing::Message() << "position " << i << " " << row.shortHelp);
        EXPECT_EQ(tool->IsSeparator(), row.kind == Separator);
        if (row.kind == Separator)
            continue;
        EXPECT_EQ(tool->GetId(), row.id);
        EXPECT_TRUE(tool->GetLabel().empty());
        if (row.kind == Control)
        {
            ASSERT_TRUE(tool->IsControl());
            EXPECT_EQ(tool->GetControl()->GetToolTipText(), row.shortHelp);
            continue;
        }
        EXPECT_EQ(tool->GetKind(), row.kind == Check ? wxITEM_CHECK : wxITEM_NORMAL);
        EXPECT_EQ(tool->GetShortHelp(), row.shortHelp);
        EXPECT_EQ(tool->GetLongHelp(), row.longHelp);
        EXPECT_EQ(tool->GetNormalBitmap().GetSize(), row.picture);
    }
}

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
    ExpectTools(toolbar, kMainTools);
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
    for (const Row& row : kMainTools)
    {
        if (row.kind != Separator)
        {
            EXPECT_TRUE(toolbar->GetToolEnabled(row.id)) << row.shortHelp;
        }
    }
    CommandContext start;
    start.documentOpen = true;
    DocumentCommands::Apply(CommandRules::Decide(start), nullptr, toolbar, nullptr);
    EXPECT_FALSE(toolbar->GetToolEnabled(cmd::ZoomIn));
    EXPECT_TRUE(toolbar->GetToolEnabled(cmd::ZoomOut));
}

TEST_F(ToolBarLayoutTest, MissingMakersLeaveTheirControlsOut)
{
    wxToolBar* toolbar = ToolBarLayout::BuildMainToolBar(m_frame, MainToolBarControls());
    EXPECT_EQ(toolbar->GetToolsCount(), kMainTools.size() - 2);
    EXPECT_EQ(toolbar->FindById(cmd::FontFace), nullptr);
    EXPECT_EQ(toolbar->FindById(cmd::TextColour), nullptr);
    EXPECT_NE(toolbar->FindControl(cmd::FontSize), nullptr);
}

TEST_F(ToolBarLayoutTest, ShapeToolBarRunsDownWithFiveDrawingTools)
{
    wxToolBar* toolbar = ToolBarLayout::BuildShapeToolBar(m_frame);
    EXPECT_EQ(toolbar->GetId(), cmd::ShapeToolBar);
    EXPECT_TRUE(toolbar->HasFlag(wxTB_VERTICAL));
    EXPECT_TRUE(toolbar->HasFlag(wxTB_FLAT));
    EXPECT_EQ(toolbar->GetToolSeparation(), 5);
    EXPECT_NE(m_frame->GetToolBar(), toolbar); // the main window's sizer places it
    ExpectTools(toolbar, kShapeTools);
    for (const Row& row : kShapeTools)
        EXPECT_TRUE(toolbar->GetToolEnabled(row.id));
}

TEST_F(ToolBarLayoutTest, TheRealFontBoxAndColourPickerJoinTheToolbar)
{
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
    EXPECT_EQ(face->GetToolTipText(), "Font Style");
    EXPECT_EQ(picker->GetToolTipText(), "Text Color");
    EXPECT_EQ(picker->GetColour(), *wxBLACK);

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
