#include "picturebytes/PngChunks.h"

#include "picturebytes/BigEndian.h"

namespace vellomy
{

namespace
{

constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
constexpr size_t HeaderDataBytes = 13;
// A chunk's length, type and checksum around its data.
constexpr size_t ChunkFrameBytes = 12;
constexpr std::uint32_t LargestChunk = 0x7FFFFFFF;
// Deflate makes at most 1032 bytes of each byte it reads (a length of 258 in two bits).
constexpr double MostInflatedPerByte = 1032;

struct Header
{
    wxSize size;
    int bitsPerPixel = 0;
};

// The signature, then the first chunk's length, its type "IHDR", the width and the height.
bool StartsAsPng(std::string_view bytes)
{
    return bytes.size() >= Signature.size() + 16 &&
           bytes.substr(0, Signature.size()) == Signature &&
           bytes.substr(Signature.size() + 4, 4) == "IHDR";
}

int Channels(int colourType)
{
    switch (colourType)
    {
    case 0: // grey
    case 3: // palette
        return 1;
    case 4: // grey and alpha
        return 2;
    case 2: // red, green, blue
        return 3;
    case 6: // with alpha
        return 4;
    default:
        return 0;
    }
}

std::optional<Header> ReadHeader(std::string_view bytes)
{
    const std::optional<wxSize> size = PngChunks::HeaderSize(bytes);
    if (!size || bytes.size() < Signature.size() + ChunkFrameBytes + HeaderDataBytes ||
        BigEndian(bytes, Signature.size(), 4) != HeaderDataBytes)
        return std::nullopt;
    const size_t at = Signature.size() + 8;
    const int depth = static_cast<std::uint8_t>(bytes[at + 8]);
    const int channels = Channels(static_cast<std::uint8_t>(bytes[at + 9]));
    if (channels == 0 || (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16))
        return std::nullopt;
    return Header{*size, depth * channels};
}

struct Contents
{
    unsigned long long imageData = 0;
    unsigned long long compressedText = 0;
};

// Whether a text chunk's `data` is compressed: always in zTXt; in iTXt, by the flag after its
// keyword.
bool IsCompressedText(std::string_view type, std::string_view data)
{
    if (type == "zTXt")
        return true;
    if (type != "iTXt")
        return false;
    const size_t keywordEnd = data.find('\0');
    return keywordEnd != std::string_view::npos && keywordEnd + 1 < data.size() &&
           data[keywordEnd + 1] != 0;
}

// The bytes of image data and of compressed text of all the chunks before the end chunk, when
// each of them and the end chunk lie within `bytes`, which begin with the signature.
std::optional<Contents> ChunkContents(std::string_view bytes)
{
    Contents contents;
    size_t at = Signature.size();
    while (bytes.size() - at >= ChunkFrameBytes)
    {
        const std::uint32_t length = BigEndian(bytes, at, 4);
        if (length > LargestChunk || length > bytes.size() - at - ChunkFrameBytes)
            return std::nullopt;
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IEND")
            return contents;
        if (type == "IDAT")
            contents.imageData += length;
        if (IsCompressedText(type, bytes.substr(at + 8, length)))
            contents.compressedText += length;
        at += ChunkFrameBytes + length;
    }
    return std::nullopt; // cut before the end chunk
}

} // namespace

std::optional<wxSize> PngChunks::HeaderSize(std::string_view bytes)
{
    if (!StartsAsPng(bytes))
        return std::nullopt;
    const std::uint32_t width = BigEndian(bytes, Signature.size() + 8, 4);
    const std::uint32_t height = BigEndian(bytes, Signature.size() + 12, 4);
    if (width == 0 || height == 0 || width > LargestChunk || height > LargestChunk)
        return std::nullopt;
    return wxSize(static_cast<int>(width), static_cast<int>(height));
}

std::optional<wxSize> PngChunks::WholeSize(std::string_view bytes)
{
    const std::optional<Header> header = ReadHeader(bytes);
    if (!header)
        return std::nullopt;
    const std::optional<Contents> contents = ChunkContents(bytes);
    if (!contents || contents->compressedText > MostCompressedText)
        return std::nullopt;
    // Every row's pixels come out of the image data, however they are filtered or interlaced.
    const double pixelBytes =
        static_cast<double>(header->size.x) * header->size.y * header->bitsPerPixel / 8;
    if (pixelBytes > static_cast<double>(contents->imageData) * MostInflatedPerByte)
        return std::nullopt;
    return header->size;
}

} // namespace vellomy
