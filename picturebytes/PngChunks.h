#pragma once
// The toolkit's PNG reader trusts the length of every chunk: a chunk that claims more than the
// file holds has it read on past the end, a piece at a time, for seconds (1.9 GB claimed in 44
// bytes). And it inflates every compressed text chunk, which the program never uses, to nearly
// 8 MB each: 20 chunks of 8 KB took more than a second. So a PNG file's chunks are walked before
// it is decoded.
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
    /// chunk within the bytes up to the end chunk, image data that can inflate to the rows the
    /// header announces, and no more compressed text than MostCompressedText. Nothing otherwise.
    static std::optional<wxSize> WholeSize(std::string_view bytes);

    /// The most bytes of compressed text chunks (zTXt, and iTXt whose text is compressed) a
    /// picture may hold: more than the metadata that picture programs write, a few kilobytes,
    /// and a small share of the processor time a decode may take.
    static constexpr unsigned long long MostCompressedText = 64 * 1024;
};

} // namespace vellomy
