#include "picturebytes/BoundedDecode.h"

#include "picturebytes/BoundedPictureStream.h"

#include <wx/log.h>

namespace vellomy
{

bool BoundedDecode::Run(std::string_view bytes, wxImageHandler& decoder,
                        std::chrono::nanoseconds most, const std::atomic<bool>& stop,
                        wxImage& image)
{
    wxLogNull quiet; // the caller says what a picture that does not decode means
    const BoundedPictureStream::Reads reads = decoder.GetType() == wxBITMAP_TYPE_JPEG
                                                  ? BoundedPictureStream::Reads::Short
                                                  : BoundedPictureStream::Reads::Whole;
    BoundedPictureStream in(bytes, reads, most, stop);
    wxImage decoded;
    // Straight to the decoder, not verbose: the toolkit's image would have it tell the user.
    if (!decoder.LoadFile(&decoded, in, false, -1) || in.Stopped() || !decoded.IsOk())
        return false;
    image = decoded;
    return true;
}

} // namespace vellomy
