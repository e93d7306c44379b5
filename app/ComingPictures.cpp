/*
 * Keeps a handle on each decode from Add until its result comes. Arrived then drops the handle and
 * calls exactly one of the two callbacks.
 */
#include "app/ComingPictures.h"

#include "picturebytes/PictureDecode.h"
#include "picturebytes/PictureDecoding.h"

#include <algorithm>

namespace vellomy
{

void ComingPictures::Add(std::string bytes, Placed placed, Refused refused)
{
    m_coming.push_back(PictureDecoding::Shared().Start(
        std::move(bytes), [this, placed = std::move(placed), refused = std::move(refused)](
                              const PictureDecode& decode) { Arrived(decode, placed, refused); }));
}

void ComingPictures::Arrived(const PictureDecode& decode, const Placed& placed,
                             const Refused& refused)
{
    // Kept until the picture is placed or refused: whoever places it may ask for another.
    const wxImage picture = decode.GetPicture();
    const bool decoded = decode.GetState() == PictureDecode::State::Decoded;
    const auto own = std::find_if(m_coming.begin(), m_coming.end(),
                                  [&decode](const std::shared_ptr<PictureDecode>& coming)
                                  { return coming.get() == &decode; });
    // Holds the decode until the callback has returned, though its entry is already gone. Nothing
    // uses the list after the erase, so the callback may call Add or Clear.
    std::shared_ptr<PictureDecode> ended;
    if (own != m_coming.end())
    {
        ended = std::move(*own);
        m_coming.erase(own);
    }
    if (decoded)
        placed(picture);
    else
        refused();
}

} // namespace vellomy
