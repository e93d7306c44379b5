/*
 * Keeps a picture's encoded bytes in a shared, constant vector, fills it from an encoder, a file
 * or hexadecimal text, and gives it back as raw bytes, hexadecimal text or a running decode. New
 * bytes replace the pointer and never the vector's contents, so copies of a block and a decode
 * under way keep what they had. Questions about size go through the signature first, then the
 * header, then the bounds, and a decode starts only when all three pass. The readers and encoders
 * gather their result in a local buffer and call SetBytes last, which leaves the old bytes in
 * place on failure.
 */
#include "richtext/wxRichTextImageBlock.h"

#include "picturebytes/PictureBytes.h"
#include "picturebytes/PictureDecoding.h"
#include "richtext/RichTextHexDecoder.h"

#include <wx/file.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>

#include <optional>

namespace vellomy
{

wxRichTextImageBlock::wxRichTextImageBlock(const wxRichTextImageBlock& other) : wxObject()
{
    Copy(other);
}

wxRichTextImageBlock& wxRichTextImageBlock::operator=(const wxRichTextImageBlock& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void wxRichTextImageBlock::Copy(const wxRichTextImageBlock& other)
{
    m_imageType = other.m_imageType;
    // Shares the vector instead of copying up to 32 MB; a later SetBytes or Clear on either block
    // moves only that block's pointer.
    m_data = other.m_data;
}

const std::shared_ptr<const std::vector<unsigned char>>& wxRichTextImageBlock::NoBytes()
{
    // One empty vector stands for "no bytes" in all blocks, so m_data is never null and GetData
    // and GetDataSize can dereference it unchecked.
    static const auto none = std::make_shared<const std::vector<unsigned char>>();
    return none;
}

void wxRichTextImageBlock::SetBytes(std::vector<unsigned char> bytes)
{
    m_data = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
}

void wxRichTextImageBlock::Clear()
{
    m_data = NoBytes();
    m_imageType = TypeNone;
}

bool wxRichTextImageBlock::MakeImageBlock(wxImage& image, int imageType, int quality)
{
    m_imageType = imageType;
    // The option is set on the caller's own image and stays there after the call.
    image.SetOption(wxIMAGE_OPTION_QUALITY, quality);
    if (imageType == TypeNone || !image.IsOk())
        return false;

    wxLogNull quiet; // a picture that cannot be written is reported by the result
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, static_cast<wxBitmapType>(imageType)))
        return false;
    const size_t size = static_cast<size_t>(out.GetLength());
    if (size == 0)
        return false;
    std::vector<unsigned char> bytes(size);
    out.CopyTo(bytes.data(), size);
    SetBytes(std::move(bytes));
    return true;
}

bool wxRichTextImageBlock::MakeImageBlock(const wxString& filename, int imageType, wxImage& image,
                                          bool convertToJPEG)
{
    m_imageType = imageType;
    if (imageType == TypeNone)
        return false;
    // Here the bytes come from the image passed in and the file is not opened; the call also
    // changes the type to JPEG. A JPEG file skips this and keeps its bytes, which avoids a second
    // lossy encoding.
    if (convertToJPEG && imageType != TypeJpeg)
        return MakeImageBlock(image, TypeJpeg, 80);

    wxLogNull quiet;
    wxFile file(filename, wxFile::read);
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    // Tested before the buffer is allocated. A failed Length gives a negative value and is refused
    // along with an empty file; exactly MaxDataSize bytes still pass.
    if (length <= 0 || static_cast<unsigned long long>(length) > MaxDataSize)
        return false;
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    // A short read counts as failure, so a partly filled buffer never becomes the block's bytes.
    if (file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return false;
    SetBytes(std::move(bytes));
    return true;
}

wxBitmapType wxRichTextImageBlock::DetectType(const unsigned char* data, size_t size)
{
    const wxBitmapType type = PictureBytes(data, size).Type();
    // Other formats that PictureBytes may recognise become invalid here, which keeps them out of
    // ReadSize and DecodedSize as well.
    return type == wxBITMAP_TYPE_PNG || type == wxBITMAP_TYPE_JPEG ? type : wxBITMAP_TYPE_INVALID;
}

bool wxRichTextImageBlock::ReadSize(const unsigned char* data, size_t size, int& width, int& height)
{
    if (DetectType(data, size) == wxBITMAP_TYPE_INVALID)
        return false;
    const std::optional<wxSize> announced = PictureBytes(data, size).AnnouncedSize();
    if (!announced)
        return false;
    // Written on success only; on failure the caller's variables keep their values.
    width = announced->x;
    height = announced->y;
    return true;
}

bool wxRichTextImageBlock::IsSizeAllowed(int width, int height)
{
    // The product is taken in long long so that it cannot overflow int whatever the sides. Both
    // limits count: 8192 x 2048 is exactly MaxPixels and passes, 8192 x 2049 fails although each
    // side is allowed.
    return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide &&
           static_cast<long long>(width) * height <= MaxPixels;
}

std::optional<wxSize> wxRichTextImageBlock::DecodedSize(const unsigned char* data, size_t size)
{
    if (DetectType(data, size) == wxBITMAP_TYPE_INVALID)
        return std::nullopt;
    const std::optional<wxSize> whole = PictureBytes(data, size).WholeSize();
    if (!whole || !IsSizeAllowed(whole->x, whole->y))
        return std::nullopt;
    return whole;
}

std::optional<wxSize> wxRichTextImageBlock::ShownSize() const
{
    int width = 0;
    int height = 0;
    if (!ReadSize(GetData(), GetDataSize(), width, height) || !IsSizeAllowed(width, height))
        return std::nullopt;
    return wxSize(width, height);
}

bool wxRichTextImageBlock::IsWhole() const
{
    // The header alone is enough for ShownSize; DecodedSize also asks for the complete picture, so
    // a truncated file can have a shown size and still not be whole.
    return ShownSize() && DecodedSize(GetData(), GetDataSize());
}

std::shared_ptr<PictureDecode>
wxRichTextImageBlock::StartDecode(std::function<void(const PictureDecode&)> whenEnded) const
{
    // Without an allowed size no decode is made and whenEnded is never called, so callers must
    // handle the null result.
    if (!ShownSize())
        return nullptr;
    return PictureDecoding::Shared().Start(m_data, std::move(whenEnded));
}

bool wxRichTextImageBlock::Write(const wxString& filename) const
{
    wxLogNull quiet;
    wxFile file(filename, wxFile::write);
    if (!file.IsOpened())
        return false;
    // Close is part of the result because an error may show only when the file is closed.
    return file.Write(GetData(), GetDataSize()) == GetDataSize() && file.Close();
}

void wxRichTextImageBlock::AppendHex(std::string& out) const
{
    static const char digits[] = "0123456789ABCDEF";
    const size_t start = out.size();
    out.resize(start + 2 * GetDataSize());
    // With an empty block this is the position of the string's terminator, which may be addressed;
    // the loop then writes nothing.
    char* p = &out[start];
    for (const unsigned char byte : *m_data)
    {
        *p++ = digits[byte >> 4];
        *p++ = digits[byte & 0x0F];
    }
}

bool wxRichTextImageBlock::WriteHex(wxOutputStream& stream) const
{
    std::string hex;
    AppendHex(hex);
    stream.Write(hex.data(), hex.size());
    return true;
}

bool wxRichTextImageBlock::ReadHex(const char* hex, size_t length, int imageType)
{
    // Checked before decoding, so a refused text leaves bytes and type alone. Two characters make
    // one byte, hence the halving.
    if (length / 2 > MaxDataSize)
        return false;
    RichTextHexDecoder decoder;
    decoder.AddLatin1(hex, length);
    SetBytes(decoder.Take());
    m_imageType = imageType;
    return true;
}

bool wxRichTextImageBlock::ReadHex(wxInputStream& stream, int length, int imageType)
{
    // The sign is tested first, since a negative length would turn into a huge size_t in the cast.
    if (length < 0 || static_cast<size_t>(length) / 2 > MaxDataSize)
        return false;
    std::string hex(static_cast<size_t>(length), '0');
    stream.Read(&hex[0], hex.size());
    return ReadHex(hex.data(), hex.size(), imageType);
}

wxString wxRichTextImageBlock::GetExtension() const
{
    const wxImageHandler* handler = wxImage::FindHandler(static_cast<wxBitmapType>(m_imageType));
    return handler ? handler->GetExtension() : wxString();
}

} // namespace vellomy
