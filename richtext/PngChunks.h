#pragma once
// The toolkit's PNG reader trusts the length of every chunk: a chunk that claims more than the
// file holds has it read on past the end, a piece at a time, for seconds (1.9 GB claimed in 44
// bytes). So a PNG file's chunks are walked before it is decoded.
#include <wx/gdicmn.h>

#include <optional>
#include <string_view>

namespace vellomy
{

/// A PNG file's chunks as the decoder reads them.
class PngChunks
{
public:
    PngChunks() = delete;

    /// The width and height the header chunk announces, when the bytes begin with the PNG
    /// signature and the header chunk; nothing for a side of 0 or one beyond 2^31 - 1.
    static std::optional<wxSize> HeaderSize(std::string_view bytes);
    /// The header's size when the bytes hold every chunk they claim: the header first, each
    /// chunk within the bytes up to the end chunk, and image data that can inflate to the rows
    /// the header announces. Nothing otherwise.
    static std::optional<wxSize> WholeSize(std::string_view bytes);
};

} // namespace vellomy
