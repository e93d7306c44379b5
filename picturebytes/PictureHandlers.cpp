/*
 * Adds a toolkit handler only when a lookup finds none for the format, so repeated calls add
 * nothing; wxImage owns what is added and deletes it at its cleanup.
 */
#include "picturebytes/PictureHandlers.h"

namespace vellomy
{

void EnsurePictureHandler(wxBitmapType type)
{
    if (wxImage::FindHandler(type))
        return;
    switch (type)
    {
    case wxBITMAP_TYPE_BMP:
        wxImage::AddHandler(new wxBMPHandler);
        break;
    case wxBITMAP_TYPE_PNG:
        wxImage::AddHandler(new wxPNGHandler);
        break;
    case wxBITMAP_TYPE_JPEG:
        wxImage::AddHandler(new wxJPEGHandler);
        break;
    default:
        break;
    }
}

} // namespace vellomy
