/*
 * Shows search thumbnails in a scrolling grid and tracks the one that is clicked. AddImage
 * fetches, decodes and scales a thumbnail and files the picture's address under its number;
 * SelectImage turns a click into such a number, by which GetSelectedImage finds the address.
 * NextCell is the single source of the layout for hit testing and drawing, so the two agree as
 * long as they get the same width. DrawContents picks what to show from the flags.
 */
#include "app/DisplayImages.h"

#include "app/DownloadedPicture.h"
#include "app/HttpDownload.h"
#include "app/MainFrame.h"

#include <wx/dcbuffer.h>

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_CLASS(DisplayImages, wxScrolledWindow);

namespace
{

const int kFirstCell = 5;
const int kColumnStep = 110;
const int kRowStep = 100;

/// The cell after `cell`: 110 to the right while that stays left of the width less a
/// thumbnail, else the start of the next row.
wxPoint NextCell(const wxPoint& cell, int clientWidth)
{
    // In a panel 400 wide the limit is 300: cells start at x 5, 115 and 225, and as 335 is past
    // the limit the fourth goes to (5, 105).
    if (cell.x + kColumnStep < clientWidth - DisplayImages::ThumbnailWidth)
        return wxPoint(cell.x + kColumnStep, cell.y);
    return wxPoint(kFirstCell, cell.y + kRowStep);
}

} // namespace

DisplayImages::DisplayImages(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 400), wxVSCROLL | wxHSCROLL,
                       "panel")
{
    // Tells the toolkit that the paint handler draws the background itself, so nothing is erased
    // first and the buffered painting does not flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

wxPoint DisplayImages::CellPosition(int index, int clientWidth)
{
    wxPoint cell(kFirstCell, kFirstCell);
    for (int i = 0; i < index; ++i)
        cell = NextCell(cell, clientWidth);
    return cell;
}

int DisplayImages::HitTest(const wxPoint& point, int count, int clientWidth)
{
    // The gaps between cells belong to none: the first spans x 5 to 105 and the second starts at
    // 115, so a click at 110 gives -1.
    wxPoint cell(kFirstCell, kFirstCell);
    for (int i = 0; i < count; ++i)
    {
        if (point.x >= cell.x && point.x <= cell.x + ThumbnailWidth && point.y >= cell.y &&
            point.y <= cell.y + ThumbnailHeight)
            return i + 1;
        cell = NextCell(cell, clientWidth);
    }
    return -1;
}

wxString DisplayImages::PictureExtension(const wxString& pictureUrl)
{
    // Only the end of the address counts: "a.PNG?s=2" gives "?s=2", which TypeForExtension
    // rejects, so AddImage skips that picture.
    const wxString five = pictureUrl.Right(5).Lower();
    if (five == ".jpeg")
        return five;
    return pictureUrl.Right(4).Lower();
}

wxBitmapType DisplayImages::TypeForExtension(const wxString& extension)
{
    if (extension == ".png")
        return wxBITMAP_TYPE_PNG;
    if (extension == ".jpg" || extension == ".jpeg")
        return wxBITMAP_TYPE_JPEG;
    if (extension == ".bmp")
        return wxBITMAP_TYPE_BMP;
    return wxBITMAP_TYPE_INVALID;
}

void DisplayImages::AddImage(const wxString& thumbnailUrl, const wxString& pictureUrl,
                             const HttpDownload::KeepGoing& keepGoing)
{
    const wxBitmapType type = TypeForExtension(PictureExtension(pictureUrl));
    if (type == wxBITMAP_TYPE_INVALID)
        return;
    std::string bytes;
    wxImage thumbnail;
    // The thumbnail is decoded off the window's thread; the window lives while it comes.
    const std::function<bool()> goOn = keepGoing ? keepGoing : [] { return true; };
    if (!MainFrame::DownloadBytes(thumbnailUrl, false, DownloadLimits::ForThumbnail(), bytes,
                                  keepGoing) ||
        !DownloadedPicture::Decode(bytes, type, DownloadedPicture::MaxThumbnailPixels, thumbnail,
                                   goOn))
        return;

    thumbnail.Rescale(ThumbnailWidth, ThumbnailHeight, wxIMAGE_QUALITY_NORMAL);
    // Converted once here, not on every paint.
    m_thumbnails.emplace_back(thumbnail);
    // Taken after the append, so the numbers start at 1, as HitTest gives them.
    const int count = GetImageCount();
    m_pictureUrls[count] = pictureUrl;
    // At least 1, as a panel narrower than a thumbnail would give 0 and the next step divides by
    // it.
    const int perRow = std::max(1, GetClientSize().x / ThumbnailWidth);
    // The height is 125 steps of (count + 10) / perRow pixels: with 20 thumbnails and 4 to a row,
    // 30 / 4 = 7, so 875 pixels. The view also goes back to the top.
    SetScrollbars(10, (count + 10) / perRow, 0, 125, 0, 0);
    // DrawContents shows no thumbnails while this flag is set.
    m_searching = false;
    Refresh();
}

void DisplayImages::ClearImages()
{
    m_thumbnails.clear();
    m_pictureUrls.clear();
    m_selected = -1;
    m_selectionX = -1;
    m_selectionY = -1;
    m_searching = false;
    m_noneFound = false;
    Refresh();
}

wxString DisplayImages::GetSelectedImage() const
{
    // The keys start at 1, so a selection of -1 finds nothing and gives an empty string.
    const auto found = m_pictureUrls.find(m_selected);
    return found == m_pictureUrls.end() ? wxString() : found->second;
}

void DisplayImages::SetSearching(bool searching)
{
    m_searching = searching;
    Refresh();
}

void DisplayImages::SetNoneFound(bool noneFound)
{
    m_noneFound = noneFound;
    Refresh();
}

void DisplayImages::SelectImage(wxMouseEvent& event)
{
    if (m_selectionHeld)
        return;
    // The cells are laid out in scrolled coordinates, while the click comes in window ones.
    const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
    const int clientWidth = GetClientSize().x;
    m_selected = HitTest(point, GetImageCount(), clientWidth);
    // HitTest counts from 1 and CellPosition from 0; a click beside the cells clears the
    // selection.
    const wxPoint corner =
        m_selected > 0 ? CellPosition(m_selected - 1, clientWidth) : wxPoint(-1, -1);
    m_selectionX = corner.x;
    m_selectionY = corner.y;
    Refresh();
}

void DisplayImages::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    // Shifts the origin by the scroll position, so DrawContents can use the cells' own
    // coordinates.
    DoPrepareDC(dc);
    DrawContents(dc);
}

void DisplayImages::DrawContents(wxDC& dc)
{
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxWHITE_PEN);
    const wxSize virtualSize = GetVirtualSize();
    const wxSize client = GetClientSize();
    // Starts at the visible corner, so the view is covered wherever it is scrolled.
    dc.DrawRectangle(CalcUnscrolledPosition(wxPoint(0, 0)),
                     wxSize(std::max(virtualSize.x, client.x), std::max(virtualSize.y, client.y)));
    dc.SetTextForeground(*wxBLACK);
    if (m_noneFound && m_thumbnails.empty())
    {
        dc.DrawText("No images found.", 5, 5);
        return;
    }
    if (m_searching)
    {
        dc.DrawText("Searching...", 5, 5);
        return;
    }
    const int clientWidth = client.x;
    for (size_t i = 0; i < m_thumbnails.size(); ++i)
        dc.DrawBitmap(m_thumbnails[i], CellPosition(static_cast<int>(i), clientWidth));
    if (m_selectionX >= 0 && m_selectionY >= 0)
    {
        dc.SetPen(wxPen(wxColour(130, 235, 80), 6, wxPENSTYLE_SOLID));
        // Without a fill, the thumbnail stays visible inside the frame.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(m_selectionX, m_selectionY, ThumbnailWidth, ThumbnailHeight);
    }
}

void DisplayImages::OnEraseBackground(wxEraseEvent&)
{
    // Nothing: the paint fills the whole panel.
}

// clang-format off
wxBEGIN_EVENT_TABLE(DisplayImages, wxScrolledWindow)
    EVT_LEFT_DOWN(DisplayImages::SelectImage)
    EVT_PAINT(DisplayImages::OnPaint)
    EVT_ERASE_BACKGROUND(DisplayImages::OnEraseBackground)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
