/*
 * Stores a picture as four size tags, a block of raw RGB bytes and, when it has one, a block of
 * alpha bytes, and reads it back tag by tag. The blocks carry no length of their own: it follows
 * from the source size read before them. So the source size must come before the pixels, and the
 * pixels before the alpha. ReadTag builds the picture, SkipTag passes over the same input without
 * building one, and TakePixels hands the result over.
 */
#include "document/ImageStorage.h"

#include "document/Question.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"

#include <utility>

namespace vellomy
{

namespace
{

// Bytes left in the input, so that a block's length is checked before anything is allocated.
unsigned long long Remaining(TagReader& in)
{
    const unsigned long long length = in.Length();
    const unsigned long long at = in.Tell();
    return length > at ? length - at : 0;
}

// Reads exactly `count` bytes into `dest` when they are there.
bool ReadBlock(TagReader& in, unsigned char* dest, unsigned long long count)
{
    if (count > Remaining(in))
        return false;
    return in.Read(dest, static_cast<size_t>(count)) == count;
}

} // namespace

void ImageStorage::Write(TagWriter& out, const Sizes& sizes, const wxImage& source)
{
    out.WriteTag("imageheight", sizes.scaledHeight);
    out.WriteTag("imagewidth", sizes.scaledWidth);
    out.WriteTag("origheight", sizes.sourceHeight);
    out.WriteTag("origwidth", sizes.sourceWidth);
    out.Write("<imagedata>\n");
    const size_t pixels =
        source.IsOk() ? static_cast<size_t>(source.GetWidth()) * source.GetHeight() : 0;
    if (pixels > 0)
        out.Write(source.GetData(), pixels * 3);
    out.Write("\n</imagedata>\n");
    if (pixels > 0 && source.HasAlpha())
    {
        out.Write("<alphadata>\n");
        out.Write(source.GetAlpha(), pixels);
        // Stored files close the alpha block with the byte 7 in place of "/a"; no reader checks
        // closing tags.
        out.Write(std::string("\n<\x07"
                              "lphadata>\n"));
    }
}

ImageStorage::ImageStorage(const Sizes& sizes, long long allowance)
    : m_sizes(sizes), m_allowance(allowance)
{
}

bool ImageStorage::ReadSize(TagReader& in, const std::string& tag)
{
    auto size = [&in](int& field)
    { return Utility::GetTagInt(in, field, 0, Question::MaxCoordinate); };
    if (tag == "imageheight")
        return size(m_sizes.scaledHeight);
    if (tag == "imagewidth")
        return size(m_sizes.scaledWidth);
    if (tag == "origheight")
        return size(m_sizes.sourceHeight);
    if (tag == "origwidth")
        return size(m_sizes.sourceWidth);
    // Any other tag is accepted with nothing read for it, so it does not fail the picture.
    return true;
}

bool ImageStorage::ReadTag(TagReader& in, const std::string& tag)
{
    if (tag == "imagedata")
        return ReadPixels(in);
    if (tag == "alphadata")
        return ReadAlpha(in);
    return ReadSize(in, tag);
}

bool ImageStorage::SkipTag(TagReader& in, const std::string& tag)
{
    // A 10 by 4 picture skips 120 bytes of pixels or 40 of alpha; nothing is allocated, so the
    // allowance is not asked.
    const unsigned long long pixels =
        static_cast<unsigned long long>(m_sizes.sourceWidth) * m_sizes.sourceHeight;
    // Each block follows the line break after its tag.
    if (tag == "imagedata")
        return in.Get() != -1 && in.Skip(3 * pixels);
    if (tag == "alphadata")
        return in.Get() != -1 && in.Skip(pixels);
    return ReadSize(in, tag);
}

// Also false when a size tag changed the source size after the pixels were read.
bool ImageStorage::HasSourceSize() const
{
    return m_pixels.IsOk() && m_pixels.GetWidth() == m_sizes.sourceWidth &&
           m_pixels.GetHeight() == m_sizes.sourceHeight;
}

// Leaves an empty image behind, so a second call returns one that is not Ok.
wxImage ImageStorage::TakePixels()
{
    return std::exchange(m_pixels, wxImage());
}

bool ImageStorage::ReadPixels(TagReader& in)
{
    if (in.Get() == -1) // the line break after the tag
        return false;
    // The allowance counts pixels, the input bytes: 3000 by 2000 is 6000000 against the one and
    // 18000000 against the other. Both checks come before the image is allocated.
    const long long count = static_cast<long long>(m_sizes.sourceWidth) * m_sizes.sourceHeight;
    if (count > m_allowance)
        return false;
    if (count == 0)
    {
        m_pixels = wxImage();
        return true;
    }
    if (static_cast<unsigned long long>(count) * 3 > Remaining(in))
        return false;
    wxImage block(m_sizes.sourceWidth, m_sizes.sourceHeight, false);
    if (!block.IsOk() || !ReadBlock(in, block.GetData(), count * 3ULL))
        return false;
    // Assigned only after a full read, so a failed block leaves the earlier pixels as they were.
    m_pixels = block;
    return true;
}

bool ImageStorage::ReadAlpha(TagReader& in)
{
    if (in.Get() == -1)
        return false;
    // Alpha belongs to the picture data before it, of the same size.
    if (!HasSourceSize())
        return false;
    const unsigned long long count = static_cast<unsigned long long>(m_sizes.sourceWidth) *
                                     static_cast<unsigned long long>(m_sizes.sourceHeight);
    if (count > Remaining(in))
        return false;
    m_pixels.SetAlpha();
    if (!m_pixels.GetAlpha() || !ReadBlock(in, m_pixels.GetAlpha(), count))
        return false;
    // Set only once the whole block is in; a failed read does not set it.
    m_alphaRead = true;
    return true;
}

} // namespace vellomy
