#include "app/ToolBarLayout.h"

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
    {Normal, 2, k24, "New", "Create a new document."},
    {Normal, 3, k24, "Open", "Open an existing document."},
    {Normal, 4, k24, "Save", "Save the document."},
    {Normal, 10, k24, "Print Preview", "Preview the document."},
    {Normal, 11, k24, "Print", "Print."},
    {Separator, 0, {}, "", ""},
    {Normal, 17, k24, "Undo", "Undo last action."},
    {Normal, 18, k24, "Redo", "Redo last action."},
    {Separator, 0, {}, "", ""},
    {Normal, 31, k24, "Zoom In", "Zoom In"},
    {Normal, 32, k24, "Zoom Out", "Zoom Out"},
    {Separator, 0, {}, "", ""},
    {Normal, 6, k24, "Insert Text Box", "Add a text box to the document"},
    {Normal, 20, k24, "Insert Image", "Insert an image into the document."},
    {Separator, 0, {}, "", ""},
    {Control, 40, {}, "Font Style", ""},
    {Separator, 0, {}, "", ""},
    {Control, 41, {}, "Font Size", ""},
    {Separator, 0, {}, "", ""},
    {Check, 37, k16, "Bold Text", ""},
    {Check, 38, k16, "Italic Text", ""},
    {Check, 39, k16, "Underline Text", ""},
    {Normal, 8, k24, "Apply/Remove Subscript", ""},
    {Normal, 9, k24, "Apply/Remove Superscript", ""},
    {Control, 16, {}, "Text Color", ""},
    {Separator, 0, {}, "", ""},
    {Normal, 25, k24, "Full Screen", "Maximize the window."},
};

const std::vector<Row> kShapeTools = {
    {Normal, 42, k24, "Line", "Draw a line."},
    {Normal, 43, k24, "Ellipse", "Draw an ellipse."},
    {Normal, 44, k24, "Rectangle", "Draw a rectangle."},
    {Normal, 45, k24, "Triangle", "Draw a triangle."},
    {Normal, 22, k24, "Diamond", "Draw a diamond."},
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
            m_fontFace = new wxComboBox(parent, 40, "Times New Roman");
            return m_fontFace;
        };
        m_controls.textColour = [this](wxToolBar* parent)
        {
            m_colour = new wxButton(parent, 16, "colour");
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
    EXPECT_EQ(toolbar->GetId(), 34);
    EXPECT_EQ(toolbar->GetName(), "toolbar");
    EXPECT_EQ(toolbar->GetParent(), m_frame);
    EXPECT_TRUE(toolbar->HasFlag(wxTB_FLAT));
    EXPECT_FALSE(toolbar->HasFlag(wxTB_VERTICAL));
    EXPECT_EQ(toolbar->GetToolSeparation(), 5);
    ExpectTools(toolbar, kMainTools);
    // the makers' own controls sit in the toolbar, and the main window can find them
    EXPECT_EQ(toolbar->FindControl(40), m_fontFace);
    EXPECT_EQ(toolbar->FindControl(16), m_colour);
    EXPECT_EQ(m_fontFace->GetParent(), toolbar);
}

TEST_F(ToolBarLayoutTest, FontSizeBoxOffersSixteenSizesAndStartsAtTwelve)
{
    wxToolBar* toolbar = ToolBarLayout::BuildMainToolBar(m_frame, m_controls);
    auto* sizes = dynamic_cast<wxComboBox*>(toolbar->FindControl(41));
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

TEST_F(ToolBarLayoutTest, OnlyZoomInStartsDisabled)
{
    wxToolBar* toolbar = ToolBarLayout::BuildMainToolBar(m_frame, m_controls);
    for (const Row& row : kMainTools)
    {
        if (row.kind != Separator)
        {
            EXPECT_EQ(toolbar->GetToolEnabled(row.id), row.id != 31) << row.shortHelp;
        }
    }
}

TEST_F(ToolBarLayoutTest, MissingMakersLeaveTheirControlsOut)
{
    wxToolBar* toolbar = ToolBarLayout::BuildMainToolBar(m_frame, MainToolBarControls());
    EXPECT_EQ(toolbar->GetToolsCount(), kMainTools.size() - 2);
    EXPECT_EQ(toolbar->FindById(40), nullptr);
    EXPECT_EQ(toolbar->FindById(16), nullptr);
    EXPECT_NE(toolbar->FindControl(41), nullptr);
}

TEST_F(ToolBarLayoutTest, ShapeToolBarRunsDownWithFiveDrawingTools)
{
    wxToolBar* toolbar = ToolBarLayout::BuildShapeToolBar(m_frame);
    EXPECT_EQ(toolbar->GetId(), 21);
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
        face = new FontComboCtrl(parent, 40, wxSize(225, 25));
        face->SetValue("Times New Roman");
        return face;
    };
    controls.textColour = [&picker](wxToolBar* parent)
    {
        picker = new wxColourPicker(parent, 16, "Text Color");
        picker->SetColour(*wxBLACK, true);
        return picker;
    };
    wxToolBar* toolbar = ToolBarLayout::BuildMainToolBar(m_frame, controls);
    m_frame->SetToolBar(toolbar);
    EXPECT_EQ(toolbar->FindControl(40), face);
    EXPECT_EQ(toolbar->FindControl(16), picker);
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
