#pragma once
#include "app/HttpDownload.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/scrolwin.h>

#include <map>
#include <vector>

namespace vellomy
{

/// The scrolling panel of the image search: the search's thumbnails in a grid, one of them
/// selectable with the mouse, "Searching..." while a search runs and "No images found." after
/// one without results.
class DisplayImages : public wxScrolledWindow
{
public:
    static constexpr int ThumbnailWidth = 100;
    static constexpr int ThumbnailHeight = 90;

    explicit DisplayImages(wxWindow* parent);

    /// Downloads the thumbnail of a picture whose address ends in .png, .jpg, .jpeg or .bmp (any
    /// case), and shows it at 100 x 90 when it is a picture of the format that ending names. It
    /// is decoded off the window's thread; `keepGoing` lets events run while it downloads and
    /// while it is decoded. A thumbnail that cannot be fetched or decoded (or whose download or
    /// decode `keepGoing` stopped) is skipped without a message.
    void AddImage(const wxString& thumbnailUrl, const wxString& pictureUrl,
                  const HttpDownload::KeepGoing& keepGoing = {});
    /// No thumbnails, no selection, neither searching nor none found.
    void ClearImages();
    /// The picture address of the selected thumbnail; empty when none is selected.
    wxString GetSelectedImage() const;
    int GetImageCount() const { return static_cast<int>(m_thumbnails.size()); }
    void SetSearching(bool searching);
    void SetNoneFound(bool noneFound);
    /// While held, clicks leave the selection where it is (its picture is being fetched).
    void HoldSelection(bool hold) { m_selectionHeld = hold; }

    bool IsSearching() const { return m_searching; }
    bool IsNoneFound() const { return m_noneFound; }
    /// The selected thumbnail's number (from 1), or -1.
    int GetSelection() const { return m_selected; }
    /// The top-left corner of the selected cell in scrolled coordinates, or (-1, -1).
    wxPoint GetSelectionCorner() const { return wxPoint(m_selectionX, m_selectionY); }
    /// A thumbnail by its index from 0.
    const wxBitmap& GetThumbnail(int index) const { return m_thumbnails.at(index); }

    /// The top-left corner of cell `index` (from 0) in a panel `clientWidth` wide: the first at
    /// (5, 5), the next 110 to the right while that stays left of the width less 100, else the
    /// start of the next row, 100 lower.
    static wxPoint CellPosition(int index, int clientWidth);
    /// The number (from 1) of the first of `count` cells that holds `point` (edges included),
    /// or -1.
    static int HitTest(const wxPoint& point, int count, int clientWidth);
    /// The picture address's ending in lower case: ".jpeg" when it ends so in any case, else its
    /// last four characters.
    static wxString PictureExtension(const wxString& pictureUrl);
    /// The format an ending names (".png", ".jpg", ".jpeg", ".bmp"); wxBITMAP_TYPE_INVALID for
    /// any other.
    static wxBitmapType TypeForExtension(const wxString& extension);

    /// Paints the panel's contents in scrolled coordinates: the white ground, then the state's
    /// text or the thumbnails with the selection frame.
    void DrawContents(wxDC& dc);

    void SelectImage(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

private:
    std::vector<wxBitmap> m_thumbnails;
    std::map<int, wxString> m_pictureUrls;
    int m_selectionX = -1;
    int m_selectionY = -1;
    int m_selected = -1;
    bool m_searching = false;
    bool m_noneFound = false;
    bool m_selectionHeld = false;

    wxDECLARE_CLASS(DisplayImages);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
