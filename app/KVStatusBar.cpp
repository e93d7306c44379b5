/*
 * Keeps a page navigator and an object size readout inside a three-field status bar. A click on a
 * page button or a call from outside changes the stored page or count; the label, the host and the
 * enabled state of the buttons are then brought into line with those two numbers. The buttons
 * carry command ids, so their look and enabling come from the shared command table and rules.
 */
#include "app/KVStatusBar.h"

#include "app/CommandTable.h"
#include "app/StatusBarHost.h"
#include "resources/Pictures.h"

namespace vellomy
{

wxIMPLEMENT_CLASS(KVStatusBar, wxStatusBar);

KVStatusBar::KVStatusBar(wxWindow* frame, StatusBarHost* host)
    : wxStatusBar(frame, wxID_ANY, wxST_SIZEGRIP, "statusBar"), m_host(host)
{
    // Negative widths are shares of the free space, not pixels: 700 free pixels split into about
    // 200, 400 and 100.
    const int widths[] = {-2, -4, -1};
    SetFieldsCount(3, widths);

    m_previous = MakePageButton(PreviousPageId);
    m_next = MakePageButton(NextPageId);

    m_pageLabel = new wxStaticText(this, wxID_STATIC, PageText(1, 1), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE);
    m_sizeLabel = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE);
    ShowPageButtons();
}

// The one id is the key into the command table, the button's window id and what the event table
// matches, so a button made here needs no binding of its own.
wxBitmapButton* KVStatusBar::MakePageButton(int id)
{
    const CommandTool& look = CommandTable::Get(id).tool;
    auto* button = new wxBitmapButton(this, id, Pictures::GetBitmap(look.picture),
                                      wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    button->SetBitmapDisabled(Pictures::GetBitmap(look.disabledPicture));
    button->SetToolTip(look.shortHelp);
    return button;
}

// Has to run after each change of m_selectedPage or m_pageCount, or the buttons keep the state of
// the earlier page. The rules get a fresh context in which only these two numbers are filled in.
void KVStatusBar::ShowPageButtons()
{
    CommandContext state;
    state.pageCount = m_pageCount;
    state.shownPage = m_selectedPage;
    m_previous->Enable(CommandRules::IsEnabled(PreviousPageId, state, CommandPlace::Tool));
    m_next->Enable(CommandRules::IsEnabled(NextPageId, state, CommandPlace::Tool));
}

wxString KVStatusBar::PageText(int page, int count)
{
    return wxString::Format(" Page %d of %d", page, count);
}

wxString KVStatusBar::SizeText(double widthCm, double heightCm)
{
    return wxString::Format("w=%0.1f cm h=%0.1f cm ", widthCm, heightCm);
}

void KVStatusBar::UpdatePageLabel()
{
    m_pageLabel->SetLabel(PageText(m_selectedPage, m_pageCount));
}

void KVStatusBar::ShowPage(int page)
{
    if (m_host)
        m_host->SetActivePage(page);
}

void KVStatusBar::SetCurrentPage(int page)
{
    // Stored before the host is called, so a host that asks GetSelectedPage from within
    // SetActivePage gets the new page.
    m_selectedPage = page;
    UpdatePageLabel();
    ShowPage(m_selectedPage);
    ShowPageButtons();
}

void KVStatusBar::SetNumPages(int count)
{
    m_pageCount = count;
    // Going from page 5 of 5 to a count of 3 selects page 3. Standing on the last page already
    // also comes here, and the host is told the same page again.
    if (m_selectedPage >= m_pageCount)
    {
        m_selectedPage = m_pageCount;
        ShowPage(m_selectedPage);
    }
    ShowPageButtons();
    UpdatePageLabel();
}

void KVStatusBar::OnForward(wxCommandEvent&)
{
    ++m_selectedPage;
    ShowPage(m_selectedPage);
    UpdatePageLabel();
    ShowPageButtons();
}

void KVStatusBar::OnBackward(wxCommandEvent&)
{
    --m_selectedPage;
    ShowPage(m_selectedPage);
    UpdatePageLabel();
    ShowPageButtons();
}

void KVStatusBar::SetSize(double widthCm, double heightCm)
{
    m_sizeLabel->SetLabel(SizeText(widthCm, heightCm));
}

void KVStatusBar::ClearSize()
{
    m_sizeLabel->SetLabel(wxEmptyString);
}

void KVStatusBar::OnSize(wxSizeEvent& event)
{
    wxRect field;
    if (GetFieldRect(1, field))
    {
        const wxSize previous = m_previous->GetSize();
        const wxSize next = m_next->GetSize();
        const wxSize label = m_pageLabel->GetSize();
        // The labels and buttons are plain child windows that the fields do not lay out, so they
        // are placed by hand. With both buttons 20 wide, the next button starts at field.x + 22
        // and the label at field.x + 52; a button 20 high in a field 24 high sits 2 below its top.
        m_previous->Move(field.x, field.y + (field.height - previous.y) / 2);
        m_next->Move(field.x + previous.x + 2, field.y + (field.height - next.y) / 2);
        m_pageLabel->Move(field.x + previous.x + next.x + 12,
                          field.y + (field.height - label.y) / 2);
    }
    if (m_sizeLabel && GetFieldRect(2, field))
        m_sizeLabel->Move(field.x + 3, field.y + 3);
    event.Skip(); // the toolkit's own status bar sizes its fields too
}

// clang-format off
wxBEGIN_EVENT_TABLE(KVStatusBar, wxStatusBar)
    EVT_SIZE(KVStatusBar::OnSize)
    EVT_BUTTON(KVStatusBar::NextPageId, KVStatusBar::OnForward)
    EVT_BUTTON(KVStatusBar::PreviousPageId, KVStatusBar::OnBackward)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
