#pragma once
// The CImg library as the program uses it: no display of its own, no messages of its own (its
// failures are exceptions that the callers catch). Include CImg through this header only, so
// every source sees the same configuration.
#ifndef cimg_display
#define cimg_display 0
#endif
#ifndef cimg_verbosity
#define cimg_verbosity 0
#endif
#include <CImg.h>

namespace vellomy
{

/// Four-channel 8-bit pixels (red, green, blue, alpha), stored channel by channel.
using PixelImage = cimg_library::CImg<unsigned char>;

} // namespace vellomy
