#pragma once

#include <wx/image.h>
#include <wx/object.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxInputStream;
class wxOutputStream;

namespace vellomy
{

class PictureDecode;

/// The encoded bytes of a picture (a complete PNG or JPEG file) with their image type: what the
/// rich-text XML stores and what survives copying. Valid while it holds bytes.
class wxRichTextImageBlock : public wxObject
{
public:
    // Image types stored with a block (the toolkit's bitmap-type numbers).
    static constexpr int TypeNone = -1;
    static constexpr int TypePng = 15;
    static constexpr int TypeJpeg = 17;
    static constexpr int TypeAny = 50;

    /// Pictures from files, the XML and the clipboard are refused above these bounds: the
    /// encoded size, each side and the number of pixels.
    static constexpr size_t MaxDataSize = 32 * 1024 * 1024;
    static constexpr int MaxSide = 8192;
    static constexpr long long MaxPixels = 4096LL * 4096LL;

    wxRichTextImageBlock() = default;
    wxRichTextImageBlock(const wxRichTextImageBlock& other);
    wxRichTextImageBlock& operator=(const wxRichTextImageBlock& other);
    ~wxRichTextImageBlock() override = default;

    /// Takes the other block's type and its bytes.
    void Copy(const wxRichTextImageBlock& other);
    /// No bytes, type none.
    void Clear();

    /// Encodes the picture in the type (in memory); true when bytes were obtained. The type is
    /// set in any case; on failure the old bytes stay. Only the JPEG writer uses the quality.
    virtual bool MakeImageBlock(wxImage& image, int imageType, int quality = 80);
    /// Takes the bytes of an image file unchanged, or, when asked and the type is not JPEG, the
    /// picture encoded as JPEG. False when the file cannot be read or is too large.
    virtual bool MakeImageBlock(const wxString& filename, int imageType, wxImage& image,
                                bool convertToJPEG = true);

    /// The size the picture takes: the size its PNG or JPEG header announces, whatever type the
    /// block names, when within the bounds; nothing otherwise (such bytes are never decoded).
    std::optional<wxSize> ShownSize() const;
    /// Whether the bytes have a ShownSize and hold every part they claim (PictureBytes).
    bool IsWhole() const;
    /// Starts decoding the bytes off the window's thread (PictureDecoding), when they have a
    /// ShownSize; `whenEnded` is called on the window's thread once that has ended. Nothing
    /// otherwise.
    std::shared_ptr<PictureDecode>
    StartDecode(std::function<void(const PictureDecode&)> whenEnded) const;
    /// Writes the bytes unchanged to the file.
    bool Write(const wxString& filename) const;

    /// The bytes as hexadecimal text, two upper-case digits per byte, appended.
    void AppendHex(std::string& out) const;
    /// The same written to a stream; true.
    bool WriteHex(wxOutputStream& stream) const;
    /// Reads length hexadecimal characters (an odd last one is ignored) into new bytes of the
    /// type. Refuses (false, block unchanged) a text longer than the bounds allow.
    bool ReadHex(const char* hex, size_t length, int imageType);
    bool ReadHex(wxInputStream& stream, int length, int imageType);

    /// The file extension of the toolkit's image handler for the type, or "".
    wxString GetExtension() const;

    bool Ok() const { return !m_data->empty(); }
    bool IsOk() const { return Ok(); }
    const unsigned char* GetData() const { return m_data->data(); }
    size_t GetDataSize() const { return m_data->size(); }
    const std::vector<unsigned char>& GetBytes() const { return *m_data; }
    void SetBytes(std::vector<unsigned char> bytes);
    int GetImageType() const { return m_imageType; }
    void SetImageType(int imageType) { m_imageType = imageType; }

    /// The decoder for encoded bytes: PNG or JPEG by their signature, wxBITMAP_TYPE_INVALID for
    /// anything else.
    static wxBitmapType DetectType(const unsigned char* data, size_t size);
    /// The width and height that the PNG or JPEG header announces; false when none is found.
    static bool ReadSize(const unsigned char* data, size_t size, int& width, int& height);
    /// True for a picture size within the bounds.
    static bool IsSizeAllowed(int width, int height);
    /// The size the bytes decode into (Load): a PNG or JPEG within the bounds that holds every
    /// part it claims. None for bytes that are never decoded.
    static std::optional<wxSize> DecodedSize(const unsigned char* data, size_t size);

private:
    /// The bytes never change once held: a copy of the block, and a decode of them, share them.
    std::shared_ptr<const std::vector<unsigned char>> m_data = NoBytes();

    static const std::shared_ptr<const std::vector<unsigned char>>& NoBytes();
    int m_imageType = TypeNone;
};

} // namespace vellomy
