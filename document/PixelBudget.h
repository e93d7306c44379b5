#pragma once
// How many pixels the pictures of one document may hold. A picture keeps three images (as made,
// resized to its size on the page, and turned by its angle), and a file of a few bytes can ask
// for huge ones; so every picture's images are counted against one budget for the whole
// document, before any of them is made. The contents of text boxes (their text and pictures)
// are counted against the same budget, in pixels of four bytes. The budget bounds what a file's
// bytes make beyond themselves: what a file holds of its own (its text, its pictures' pixels)
// never counts against it when the file is read, so that whatever a version saved opens.
#include <wx/gdicmn.h>

namespace vellomy
{

class Question;

/// The pixel budget of a document and what a picture of given sizes costs against it.
class PixelBudget
{
public:
    /// Pixels all pictures of a document may hold together, counting each picture's source,
    /// scaled and draw images (4 bytes a pixel: about 400 MB). A picture placed at its own size
    /// holds three times its pixels, so one picture of up to 33 million pixels fits.
    static constexpr long long DocumentPixels = 96LL * 1024 * 1024;

    PixelBudget() = delete;

    /// The draw image's size for a picture of `scaled` size turned by `angle` degrees: at least
    /// the turned bounding box when 0 < angle < 360 (the only angles that turn), else `scaled`.
    static wxSize DrawSize(const wxSize& scaled, double angle);
    /// Pixels a picture holds: its source, its scaled and its draw image.
    static long long Cost(const wxSize& source, const wxSize& scaled, double angle);
    /// What a picture placed at its own size and unturned holds.
    static long long PlacedCost(const wxSize& source) { return Cost(source, source, 0); }

    /// What a byte of a file holds of itself: as much as a character of text, which takes a
    /// byte of the file at least (RichTextCost).
    static constexpr long long HeldByByte = 4;
    /// What a document read from a file of `fileBytes` may hold, where its edits may hold
    /// `budget`: the budget, and what the file's own bytes hold. So a file of a few bytes asking
    /// for huge pictures is refused, and none is refused for the text or the pixels it stores.
    static long long ReadAllowance(long long budget, unsigned long long fileBytes)
    {
        return budget + HeldByByte * static_cast<long long>(fileBytes);
    }
};

/// Where a picture or a text box learns how many pixels it may hold.
class PixelLedger
{
public:
    virtual ~PixelLedger() = default;
    /// The budget less what every other picture and text box holds; `picture` itself is not
    /// counted.
    virtual long long AllowanceFor(const Question* picture) const = 0;
};

} // namespace vellomy
