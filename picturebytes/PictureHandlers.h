#pragma once
// The toolkit's picture readers and writers are registered on first use, by whichever part of
// the program first needs one.
#include <wx/image.h>

namespace vellomy
{

/// Registers the toolkit's handler of a picture format (BMP, PNG or JPEG) when it is missing;
/// other formats are left alone.
void EnsurePictureHandler(wxBitmapType type);

} // namespace vellomy
