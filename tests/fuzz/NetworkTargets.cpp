// What comes over the network: the image search service's result pages, the version file of
// the update check and the pictures downloaded from either.
#include "FuzzTargets.h"

#include "app/DownloadedPicture.h"
#include "app/ImageSearchPage.h"
#include "app/UpdateCheck.h"

namespace vellomy::fuzz
{

void ReadImageSearchPage(const std::string& bytes)
{
    ImageSearchPage::Results results;
    ImageSearchPage::Parse(bytes, results);
    Require(results.size() <= ImageSearchPage::MaxResults, "a search keeps few results");
}

void ReadUpdateFile(const std::string& bytes)
{
    const UpdateCheck::Release release = UpdateCheck::Parse(bytes);
    UpdateCheck::LatestVersionMessage(release.date);
}

void ReadDownloadedPicture(const std::string& bytes)
{
    // As a search thumbnail and as the picture placed on the page.
    for (const long long limit :
         {DownloadedPicture::MaxThumbnailPixels, DownloadedPicture::MaxPicturePixels})
    {
        wxImage image;
        if (!DownloadedPicture::Decode(bytes, wxBITMAP_TYPE_INVALID, limit, image,
                                       [] { return true; }))
            continue;
        Require(image.IsOk() &&
                    static_cast<long long>(image.GetWidth()) * image.GetHeight() <= limit,
                "a decoded picture is within its limit");
        image.Scale(100, 90);
    }
}

} // namespace vellomy::fuzz
