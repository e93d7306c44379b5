// The View menu of the main window: zoom and full screen.
#include "app/MainFrame.h"

#include "app/CommandIds.h"
#include "document/Document.h"
#include "view/Viewer.h"

namespace vellomy
{

void MainFrame::ResetZoom()
{
    m_zoom = 1.0;
    m_viewer->SetZoom(1.0);
    // At the largest zoom only Zoom Out leads anywhere, as when the zoom commands reach it.
    SetCommandEnabled(cmd::ZoomIn, false);
}

void MainFrame::OnZoomIn(wxCommandEvent&)
{
    OnToolClick();
    if (!m_viewer || !m_document)
        return;
    if (m_zoom == 0.75)
    {
        m_zoom = 1.0;
        SetCommandEnabled(cmd::ZoomIn, false);
    }
    else if (m_zoom == 0.5)
    {
        m_zoom = 0.75;
    }
    SetCommandEnabled(cmd::ZoomOut, true);
    m_viewer->SetZoom(m_zoom);
    m_viewer->Refresh();
}

void MainFrame::OnZoomOut(wxCommandEvent&)
{
    OnToolClick();
    if (!m_viewer || !m_document)
        return;
    if (m_zoom == 1.0)
    {
        m_zoom = 0.75;
    }
    else if (m_zoom == 0.75)
    {
        m_zoom = 0.5;
        SetCommandEnabled(cmd::ZoomOut, false);
    }
    SetCommandEnabled(cmd::ZoomIn, true);
    m_viewer->SetZoom(m_zoom);
    m_viewer->Refresh();
}

void MainFrame::OnFullScreen(wxCommandEvent&)
{
    OnToolClick();
    if (IsFullScreen())
    {
        ShowFullScreen(false);
        if (m_mainToolBar)
            m_mainToolBar->SetToolShortHelp(cmd::FullScreen, "Full Screen");
    }
    else
    {
        ShowFullScreen(true, wxFULLSCREEN_NOMENUBAR | wxFULLSCREEN_NOSTATUSBAR |
                                 wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
        if (m_mainToolBar)
            m_mainToolBar->SetToolShortHelp(cmd::FullScreen, "Exit Full Screen");
    }
}

} // namespace vellomy
