// The text format of the main window: the toolbar's bold, italic, underline, sub- and
// superscript, face, size and colour, and the format of the text box being edited.
#include "app/MainFrame.h"

#include "app/CommandIds.h"
#include "app/FormatState.h"
#include "document/Document.h"
#include "document/TextObject.h"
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
        if (!m_pauseTextSizeChange && m_fontSize && !format->size.empty())
            m_fontSize->ChangeValue(format->size);
        wxColour colour;
        if (!format->colour.empty() && !m_pauseTextColourChange && m_textColour &&
            colour.Set(format->colour))
            m_textColour->SetColour(colour, false);
        if (!format->face.empty() && !m_pauseTextStyleChange && m_fontFace)
            m_fontFace->SetValue(format->face);
    }
    m_pauseTextSizeChange = false;
    m_pauseTextStyleChange = false;
    m_pauseTextColourChange = false;
}

// The toolbar's text format.

wxFont MainFrame::GetChosenFont() const
{
    wxFont font = m_fontFace ? m_fontFace->GetChosenFont()
                             : wxFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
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

void MainFrame::OnTextBold(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    const bool on = GetBoldState();
    if (TextObject* box = GetActiveTextBox())
    {
        box->SetBoldOn(on);
        EnableSave(true);
    }
}

void MainFrame::OnTextItalic(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    const bool on = GetItalicState();
    if (TextObject* box = GetActiveTextBox())
    {
        box->SetItalicOn(on);
        EnableSave(true);
    }
}

void MainFrame::OnTextUnderlined(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    const bool on = GetUnderlineState();
    if (TextObject* box = GetActiveTextBox())
    {
        box->SetUnderlinedOn(on);
        EnableSave(true);
    }
}

void MainFrame::OnTextSubscript(wxCommandEvent&)
{
    OnToolClick();
    if (TextObject* box = GetActiveTextBox())
    {
        box->SetSubscriptOn();
        EnableSave(true);
    }
}

void MainFrame::OnTextSuperscript(wxCommandEvent&)
{
    OnToolClick();
    if (TextObject* box = GetActiveTextBox())
    {
        box->SetSuperscriptOn();
        EnableSave(true);
    }
}

void MainFrame::OnSelectFontColor(wxColourPickerEvent2&)
{
    OnToolClick();
    if (!m_document || !m_textColour)
        return;
    TextObject* box = GetActiveTextBox();
    if (!box)
        return;
    m_pauseTextColourChange = true;
    box->SetColour(m_textColour->GetColour());
    EnableSave(true);
    m_viewer->Refresh();
}

void MainFrame::ChangeFontStyle(wxCommandEvent&)
{
    TextObject* box = GetActiveTextBox();
    if (!box)
        return;
    m_pauseTextStyleChange = true;
    box->SetFontStyle(GetChosenFont());
    EnableSave(true);
}

void MainFrame::ChangeFontSize(wxCommandEvent&)
{
    TextObject* box = GetActiveTextBox();
    if (!box)
        return;
    m_pauseTextSizeChange = true;
    box->SetFontSize(GetChosenFont());
    EnableSave(true);
}

} // namespace vellomy
