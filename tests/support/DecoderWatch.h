#pragma once
// The toolkit's picture decoders (PNG, JPEG, BMP) watched while a test runs: each is replaced by
// one that notes the bytes it is given before it decodes them, so that a test sees which bytes
// reached a decoder at all, whatever the decoder then made of them.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vellomy::test
{

/// Replaces the decoders of PNG, JPEG and BMP while it lives; the toolkit's own come back after.
class DecoderWatch
{
public:
    DecoderWatch()
    {
        Watch<wxPNGHandler>(wxBITMAP_TYPE_PNG);
        Watch<wxJPEGHandler>(wxBITMAP_TYPE_JPEG);
        Watch<wxBMPHandler>(wxBITMAP_TYPE_BMP);
    }
    ~DecoderWatch()
    {
        Restore<wxPNGHandler>(wxBITMAP_TYPE_PNG);
        Restore<wxJPEGHandler>(wxBITMAP_TYPE_JPEG);
        Restore<wxBMPHandler>(wxBITMAP_TYPE_BMP);
    }
    DecoderWatch(const DecoderWatch&) = delete;
    DecoderWatch& operator=(const DecoderWatch&) = delete;

    /// The bytes given to a decoder so far, in order.
    const std::vector<std::string>& Decoded() const { return *m_decoded; }
    /// Whether a decoder was given exactly these bytes.
    bool Saw(const std::string& bytes) const
    {
        return std::find(m_decoded->begin(), m_decoded->end(), bytes) != m_decoded->end();
    }

private:
    template <typename Handler> class Watched : public Handler
    {
    public:
        explicit Watched(std::shared_ptr<std::vector<std::string>> decoded)
            : m_decoded(std::move(decoded))
        {
        }
        bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override
        {
            const wxFileOffset start = stream.TellI();
            std::string bytes;
            char block[4096];
            while (stream.Read(block, sizeof block).LastRead() > 0)
                bytes.append(block, stream.LastRead());
            m_decoded->push_back(bytes);
            stream.SeekI(start);
            return Handler::LoadFile(image, stream, verbose, index);
        }

    private:
        std::shared_ptr<std::vector<std::string>> m_decoded;
    };

    template <typename Handler> void Watch(wxBitmapType type)
    {
        if (wxImageHandler* own = wxImage::FindHandler(type))
            wxImage::RemoveHandler(own->GetName()); // the toolkit deletes it
        wxImage::AddHandler(new Watched<Handler>(m_decoded));
    }

    template <typename Handler> static void Restore(wxBitmapType type)
    {
        if (wxImageHandler* watched = wxImage::FindHandler(type))
            wxImage::RemoveHandler(watched->GetName());
        wxImage::AddHandler(new Handler);
    }

    std::shared_ptr<std::vector<std::string>> m_decoded =
        std::make_shared<std::vector<std::string>>();
};

} // namespace vellomy::test
