#pragma once
// Pictures for the page on their way: Insert Image and the picture search hand their bytes over
// and give the window back at once; each picture is placed when it comes, or the user is told it
// could not be read. A closed document lets go of the pictures still on their way to it.
#include <wx/image.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vellomy
{

class PictureDecode;

/// The pictures being decoded for the page (PictureDecoding); used on the window's thread.
class ComingPictures
{
public:
    using Placed = std::function<void(const wxImage&)>;
    using Refused = std::function<void()>;

    /// Decodes the bytes off the window's thread; once that has ended, `placed` gets the picture
    /// or `refused` is called, unless Clear came first.
    void Add(std::string bytes, Placed placed, Refused refused);
    /// Lets go of every picture on its way: none of them is placed or refused.
    void Clear() { m_coming.clear(); }
    bool IsEmpty() const { return m_coming.empty(); }

private:
    /// The picture of `decode` has come, or cannot be read.
    void Arrived(const PictureDecode& decode, const Placed& placed, const Refused& refused);

    std::vector<std::shared_ptr<PictureDecode>> m_coming;
};

} // namespace vellomy
