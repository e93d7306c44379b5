#pragma once
// The toolkit's picture decoders (PNG, JPEG, BMP) watched while a test runs: each is replaced by
// one that notes the bytes it is given before it decodes them, so that a test sees which bytes
// reached a decoder at all, whatever the decoder then made of them. Decoders run on the
// program's decoding threads, so the watch is made and ended with none running.
#include "picturebytes/PictureDecoding.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <memory>
#include <mutex>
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
        PictureDecoding::Shared().Settle();
        Watch<wxPNGHandler>(wxBITMAP_TYPE_PNG);
        Watch<wxJPEGHandler>(wxBITMAP_TYPE_JPEG);
        Watch<wxBMPHandler>(wxBITMAP_TYPE_BMP);
    }
    ~DecoderWatch()
    {
        PictureDecoding::Shared().Settle();
        Restore<wxPNGHandler>(wxBITMAP_TYPE_PNG);
        Restore<wxJPEGHandler>(wxBITMAP_TYPE_JPEG);
        Restore<wxBMPHandler>(wxBITMAP_TYPE_BMP);
    }
    DecoderWatch(const DecoderWatch&) = delete;
    DecoderWatch& operator=(const DecoderWatch&) = delete;

    /// The bytes given to a decoder so far, in order, once every decode started has ended.
    std::vector<std::string> Decoded() const
    {
        PictureDecoding::Shared().Settle();
        const std::lock_guard<std::mutex> lock(m_seen->mutex);
        return m_seen->decoded;
    }
    /// Whether a decoder was given exactly these bytes, once every decode started has ended.
    bool Saw(const std::string& bytes) const
    {
        const std::vector<std::string> decoded = Decoded();
        return std::find(decoded.begin(), decoded.end(), bytes) != decoded.end();
    }

private:
    struct Seen
    {
        std::mutex mutex;
        std::vector<std::string> decoded;
    };

    template <typename Handler> class Watched : public Handler
    {
    public:
        explicit Watched(std::shared_ptr<Seen> seen) : m_seen(std::move(seen)) {}
        bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override
        {
            const wxFileOffset start = stream.TellI();
            std::string bytes;
            char block[4096];
            while (stream.Read(block, sizeof block).LastRead() > 0)
                bytes.append(block, stream.LastRead());
            {
                const std::lock_guard<std::mutex> lock(m_seen->mutex);
                m_seen->decoded.push_back(bytes);
            }
            stream.SeekI(start);
            return Handler::LoadFile(image, stream, verbose, index);
        }

    private:
        std::shared_ptr<Seen> m_seen;
    };

    template <typename Handler> void Watch(wxBitmapType type)
    {
        if (wxImageHandler* own = wxImage::FindHandler(type))
            wxImage::RemoveHandler(own->GetName()); // the toolkit deletes it
        wxImage::AddHandler(new Watched<Handler>(m_seen));
    }

    template <typename Handler> static void Restore(wxBitmapType type)
    {
        if (wxImageHandler* watched = wxImage::FindHandler(type))
            wxImage::RemoveHandler(watched->GetName());
        wxImage::AddHandler(new Handler);
    }

    std::shared_ptr<Seen> m_seen = std::make_shared<Seen>();
};

} // namespace vellomy::test
