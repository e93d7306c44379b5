// The text format of the main window: the toolbar's bold, italic, underline, sub- and
// superscript, face, size and colour, and the format of the text box being edited.
#include "app/MainFrame.h"

#include "app/CommandIds.h"
#include "app/FormatState.h"
#include "document/Document.h"
#include "document/TextObject.h"
#include "richtext/RichTextBasicStyle.h"
#include "view/FontComboCtrl.h"
#include "view/Viewer.h"
#include "view/colourpicker.h"

#include <optional>

namespace vellomy
{

void MainFrame::SetFormatButtonsState(const wxString& state)
{
    const std::optional<FormatState> format = FormatState::Parse(state);
    if (format && m_mainToolBar)
    {
        m_mainToolBar->ToggleTool(cmd::Bold, format->bold);
        m_mainToolBar->ToggleTool(cmd::Italic, format->italic);
        m_mainToolBar->ToggleTool(cmd::Underline, format->underline);
        // The pause keeps the size the user chose; letters typed into the box since are no size
        // to keep, and the box shows the caret's size again.
        const bool keepSize = m_pauseTextSizeChange && m_fontSize &&
                              FormatState::PointSizeFromText(m_fontSize->GetValue());
        if (!keepSize && m_fontSize && !format->size.empty())
            m_fontSize->ChangeValue(format->size);
        wxColour colour;
        if (!format->colour.empty() && !m_pauseTextColourChange && m_textColour &&
            colour.Set(format->colour))
            m_textColour->SetColour(colour, false);
        if (!format->face.empty() && !m_pauseTextStyleChange && m_fontFace)
            m_fontFace->SetValue(format->face);
    }
    EndFormatPauses();
}

void MainFrame::EndFormatPauses()
{
    m_pauseTextSizeChange = false;
    m_pauseTextStyleChange = false;
    m_pauseTextColourChange = false;
}

// The toolbar's text format.

wxFont MainFrame::GetChosenFont() const
{
    wxFont font = m_fontFace ? m_fontFace->GetChosenFont() : RichTextDefaultFont();
    if (m_fontSize)
        if (const std::optional<int> size = FormatState::PointSizeFromText(m_fontSize->GetValue()))
            font.SetPointSize(*size);
    font.SetWeight(GetBoldState() ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    font.SetStyle(GetItalicState() ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    font.SetUnderlined(GetUnderlineState());
    return font;
}

bool MainFrame::GetBoldState() const
{
    return m_mainToolBar && m_mainToolBar->GetToolState(cmd::Bold);
}

bool MainFrame::GetItalicState() const
{
    return m_mainToolBar && m_mainToolBar->GetToolState(cmd::Italic);
}

bool MainFrame::GetUnderlineState() const
{
    return m_mainToolBar && m_mainToolBar->GetToolState(cmd::Underline);
}

TextObject* MainFrame::GetActiveTextBox() const
{
    return m_document ? dynamic_cast<TextObject*>(m_document->GetActiveLabel()) : nullptr;
}

// Text format commands.

bool MainFrame::ChangeActiveTextBox(const std::function<void(TextObject&)>& change)
{
    TextObject* box = GetActiveTextBox();
    if (!box)
        return false;
    change(*box);
    // A format given to no text, or given again, changes nothing the file holds.
    ShowTextChanges();
    // The keys go back to the text being edited, the caret where it was, as every toolbar
    // control hands them back (KeyboardReturn).
    return true;
}

void MainFrame::OnTextBold(wxCommandEvent&)
{
    OnToolClick();
    ChangeActiveTextBox([this](TextObject& box) { box.SetBoldOn(GetBoldState()); });
}

void MainFrame::OnTextItalic(wxCommandEvent&)
{
    OnToolClick();
    ChangeActiveTextBox([this](TextObject& box) { box.SetItalicOn(GetItalicState()); });
}

void MainFrame::OnTextUnderlined(wxCommandEvent&)
{
    OnToolClick();
    ChangeActiveTextBox([this](TextObject& box) { box.SetUnderlinedOn(GetUnderlineState()); });
}

void MainFrame::OnTextSubscript(wxCommandEvent&)
{
    OnToolClick();
    ChangeActiveTextBox([](TextObject& box) { box.SetSubscriptOn(); });
}

void MainFrame::OnTextSuperscript(wxCommandEvent&)
{
    OnToolClick();
    ChangeActiveTextBox([](TextObject& box) { box.SetSuperscriptOn(); });
}

// The pause flags keep the toolbar from echoing back the change it just made while the box
// reports its new format.

void MainFrame::OnSelectFontColor(wxCommandEvent&)
{
    OnToolClick();
    if (!m_textColour)
        return;
    const bool changed = ChangeActiveTextBox(
        [this](TextObject& box)
        {
            m_pauseTextColourChange = true;
            box.SetColour(m_textColour->GetColour());
        });
    if (changed)
        m_viewer->Refresh();
}

void MainFrame::ChangeFontStyle(wxCommandEvent&)
{
    ChangeActiveTextBox(
        [this](TextObject& box)
        {
            m_pauseTextStyleChange = true;
            box.SetFontStyle(GetChosenFont());
        });
}

void MainFrame::ChangeFontSize(wxCommandEvent&)
{
    // Enter after typed text that is no size applies nothing; a size beyond the program's range
    // shows as the size it gives.
    const std::optional<int> size =
        m_fontSize ? FormatState::PointSizeFromText(m_fontSize->GetValue()) : std::nullopt;
    if (!size)
        return;
    if (m_fontSize->GetValue() != wxString::Format("%d", *size))
        m_fontSize->ChangeValue(wxString::Format("%d", *size));
    ChangeActiveTextBox(
        [this](TextObject& box)
        {
            m_pauseTextSizeChange = true;
            box.SetFontSize(GetChosenFont());
        });
}

} // namespace vellomy
