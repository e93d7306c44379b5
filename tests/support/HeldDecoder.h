#pragma once
// The toolkit's decoder of one picture type held: a decode of that type waits on its decoding
// thread until the test lets it go, so that a test sees what the window does while a picture is
// still on its way, however quick the machine. Made and ended with no decode running.
#include "picturebytes/PictureDecoding.h"

#include <wx/image.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace vellomy::test
{

/// Replaces the decoder of PNG or JPEG while it lives; the toolkit's own comes back after.
template <typename Handler> class HeldDecoder
{
public:
    HeldDecoder()
    {
        PictureDecoding::Shared().Settle();
        m_type = Handler().GetType();
        if (wxImageHandler* own = wxImage::FindHandler(m_type))
            wxImage::RemoveHandler(own->GetName()); // the toolkit deletes it
        wxImage::AddHandler(new Held(m_hold));
    }
    ~HeldDecoder()
    {
        Release();
        PictureDecoding::Shared().Settle();
        if (wxImageHandler* held = wxImage::FindHandler(m_type))
            wxImage::RemoveHandler(held->GetName());
        wxImage::AddHandler(new Handler);
    }
    HeldDecoder(const HeldDecoder&) = delete;
    HeldDecoder& operator=(const HeldDecoder&) = delete;

    /// Lets every decode go on, now and from now on.
    void Release()
    {
        {
            const std::lock_guard<std::mutex> lock(m_hold->mutex);
            m_hold->released = true;
        }
        m_hold->changed.notify_all();
    }
    /// How many decodes reached the decoder so far.
    int Reached() const
    {
        const std::lock_guard<std::mutex> lock(m_hold->mutex);
        return m_hold->reached;
    }

private:
    struct Hold
    {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        int reached = 0;
    };

    class Held : public Handler
    {
    public:
        explicit Held(std::shared_ptr<Hold> hold) : m_hold(std::move(hold)) {}
        bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override
        {
            {
                std::unique_lock<std::mutex> lock(m_hold->mutex);
                ++m_hold->reached;
                m_hold->changed.wait(lock, [this] { return m_hold->released; });
            }
            return Handler::LoadFile(image, stream, verbose, index);
        }

    private:
        std::shared_ptr<Hold> m_hold;
    };

    wxBitmapType m_type = wxBITMAP_TYPE_INVALID;
    std::shared_ptr<Hold> m_hold = std::make_shared<Hold>();
};

} // namespace vellomy::test
