#include "app/KVStatusBar.h"

#include "app/StatusBarHost.h"
#include "resources/Pictures.h"

namespace vellomy
{

wxIMPLEMENT_CLASS(KVStatusBar, wxStatusBar);

KVStatusBar::KVStatusBar(wxWindow* frame, StatusBarHost* host)
    : wxStatusBar(frame, wxID_ANY, wxST_SIZEGRIP, "statusBar"), m_host(host)
{
    const int widths[] = {-2, -4, -1};
    SetFieldsCount(3, widths);

    m_previous = new wxBitmapButton(this, PreviousPageId, Pictures::GetBitmap("leftarrow_xpm"),
                                    wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    m_previous->SetBitmapDisabled(Pictures::GetBitmap("leftarrowdisable_xpm"));
    m_previous->SetToolTip("Previous Page");
    m_previous->Disable();

    m_next = new wxBitmapButton(this, NextPageId, Pictures::GetBitmap("rightarrow_xpm"),
                                wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    m_next->SetBitmapDisabled(Pictures::GetBitmap("rightarrowdisable_xpm"));
    m_next->SetToolTip("Next Page");
    m_next->Disable();

    m_pageLabel = new wxStaticText(this, wxID_STATIC, PageText(1, 1), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE);
    m_sizeLabel = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE);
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
    m_selectedPage = page;
    UpdatePageLabel();
    ShowPage(m_selectedPage);
    m_next->Enable(m_selectedPage < m_pageCount);
    if (m_selectedPage == 1)
        m_previous->Disable();
}

void KVStatusBar::SetNumPages(int count)
{
    m_pageCount = count;
    if (m_selectedPage < m_pageCount)
    {
        m_next->Enable();
    }
    else
    {
        m_selectedPage = m_pageCount;
        ShowPage(m_selectedPage);
        m_next->Disable();
    }
    if (m_selectedPage == 1)
        m_previous->Disable();
    UpdatePageLabel();
}

void KVStatusBar::OnForward(wxCommandEvent&)
{
    ++m_selectedPage;
    ShowPage(m_selectedPage);
    UpdatePageLabel();
    if (m_selectedPage == m_pageCount)
        m_next->Disable();
    m_previous->Enable();
}

void KVStatusBar::OnBackward(wxCommandEvent&)
{
    --m_selectedPage;
    ShowPage(m_selectedPage);
    UpdatePageLabel();
    if (m_selectedPage == 1)
        m_previous->Disable();
    if (m_pageCount > 1)
        m_next->Enable();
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
