// The View menu of the main window: zoom and full screen.
#include "app/MainFrame.h"

#include "app/CommandTable.h"
#include "document/Document.h"
#include "view/Viewer.h"

#include <algorithm>
#include <array>

namespace vellomy
{

namespace
{

/// The zoom levels, smallest first; a new or opened document shows the largest.
constexpr std::array<double, 3> kZoomLevels = {0.5, 0.75, 1.0};

} // namespace

// Needs a viewer: m_viewer is used unchecked, unlike in StepZoom.
void MainFrame::ResetZoom()
{
    m_zoom = kZoomLevels.back();
    m_viewer->SetZoom(m_zoom);
    ShowCommandStates();
}

// Exact comparison of doubles works because ResetZoom and StepZoom copy m_zoom straight from the
// table, without arithmetic.
bool MainFrame::IsLargestZoom() const
{
    return m_zoom == kZoomLevels.back();
}

bool MainFrame::IsSmallestZoom() const
{
    return m_zoom == kZoomLevels.front();
}

// Moves `step` places along the table: from 0.75 (index 1) a step of 1 gives 1.0, and from there
// the next index, 3, is out of range, so the zoom stays.
void MainFrame::StepZoom(int step)
{
    OnToolClick();
    if (!m_viewer || !m_document)
        return;
    constexpr int count = static_cast<int>(kZoomLevels.size());
    const int level = static_cast<int>(std::find(kZoomLevels.begin(), kZoomLevels.end(), m_zoom) -
                                       kZoomLevels.begin());
    const int next = level + step;
    // A zoom that is not in the table gives level 3; without the first test a step of -1 would
    // land on index 2 and jump to 1.0.
    if (level < count && next >= 0 && next < count)
        m_zoom = kZoomLevels[next];
    ShowCommandStates();
    m_viewer->SetZoom(m_zoom);
    m_viewer->Refresh();
}

void MainFrame::OnZoomIn(wxCommandEvent&)
{
    StepZoom(1);
}

void MainFrame::OnZoomOut(wxCommandEvent&)
{
    StepZoom(-1);
}

void MainFrame::OnFullScreen(wxCommandEvent&)
{
    OnToolClick();
    if (IsFullScreen())
    {
        ShowFullScreen(false);
        if (m_mainToolBar)
            m_mainToolBar->SetToolShortHelp(cmd::FullScreen,
                                            CommandTable::Get(cmd::FullScreen).tool.shortHelp);
    }
    else
    {
        // The toolbar is not among the parts hidden, so its button remains as a way out of full
        // screen.
        ShowFullScreen(true, wxFULLSCREEN_NOMENUBAR | wxFULLSCREEN_NOSTATUSBAR |
                                 wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
        if (m_mainToolBar)
            m_mainToolBar->SetToolShortHelp(cmd::FullScreen, "Exit Full Screen");
    }
}

} // namespace vellomy
