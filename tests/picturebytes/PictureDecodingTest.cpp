// Pictures are decoded off the window's thread: the thread that asks goes on at once, is told on
// its own thread when the picture has come, and a decode no one waits for any more is never
// handed back. The decoders a picture needs are there whatever was registered before.
#include "picturebytes/PictureDecoding.h"
#include "picturebytes/PictureDecode.h"

#include "support/Desktop.h"
#include "support/HeldDecoder.h"
#include "support/PicturesThatClaimMore.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace vellomy
{
namespace
{

std::string SmallPng()
{
    return test::EncodedPicture(wxImage(6, 4), wxBITMAP_TYPE_PNG);
}

TEST(PictureDecodingTest, APictureIsDecodedOffTheAskingThreadAndHandedBackOnIt)
{
    test::HeldDecoder<wxPNGHandler> held;
    int told = 0;
    std::thread::id toldOn;
    const std::shared_ptr<PictureDecode> decode =
        PictureDecoding::Shared().Start(SmallPng(),
                                        [&](const PictureDecode& ended)
                                        {
                                            ++told;
                                            toldOn = std::this_thread::get_id();
                                            EXPECT_EQ(&ended, decode.get());
                                        });
    // The decoder has the picture, and this thread goes on.
    ASSERT_TRUE(test::WaitFor([&] { return held.Reached() == 1; }));
    EXPECT_EQ(decode->GetState(), PictureDecode::State::Decoding);
    EXPECT_FALSE(PictureDecoding::Shared().Idle());
    EXPECT_EQ(told, 0);

    held.Release();
    ASSERT_TRUE(test::WaitFor([&] { return told > 0; }));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(toldOn, std::this_thread::get_id());
    EXPECT_EQ(decode->GetState(), PictureDecode::State::Decoded);
    EXPECT_EQ(decode->GetPicture().GetSize(), wxSize(6, 4));
    EXPECT_TRUE(PictureDecoding::Shared().Idle());
}

TEST(PictureDecodingTest, ADecodeLetGoOfIsNeverHandedBack)
{
    test::HeldDecoder<wxPNGHandler> held;
    int told = 0;
    std::shared_ptr<PictureDecode> decode =
        PictureDecoding::Shared().Start(SmallPng(), [&](const PictureDecode&) { ++told; });
    ASSERT_TRUE(test::WaitFor([&] { return held.Reached() == 1; }));
    decode.reset();
    held.Release();
    PictureDecoding::Shared().Settle();
    EXPECT_TRUE(PictureDecoding::Shared().Idle());
    EXPECT_EQ(told, 0);
}

TEST(PictureDecodingTest, BytesThatAreNoWholePictureAreUnreadable)
{
    for (const std::string& bytes :
         {std::string("not a picture"), test::PngClaimingGigabytes(), SmallPng().substr(0, 40)})
    {
        const std::shared_ptr<PictureDecode> decode = PictureDecoding::Shared().Start(bytes);
        EXPECT_TRUE(decode->Wait(std::chrono::seconds(10)));
        EXPECT_EQ(decode->GetState(), PictureDecode::State::Unreadable);
        EXPECT_FALSE(decode->GetPicture().IsOk());
    }
}

// A JPEG in a text box drew nothing until something else had registered the JPEG reader.
TEST(PictureDecodingTest, APictureDecodesWhateverReadersWereRegisteredBefore)
{
    PictureDecoding::Shared().Settle();
    for (const wxBitmapType type : {wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_BMP})
    {
        const std::string bytes = test::EncodedPicture(wxImage(9, 5), type);
        if (wxImageHandler* reader = wxImage::FindHandler(type))
            wxImage::RemoveHandler(reader->GetName());
        const std::shared_ptr<PictureDecode> decode = PictureDecoding::Shared().Start(bytes);
        EXPECT_TRUE(decode->Wait(std::chrono::seconds(10)));
        EXPECT_EQ(decode->GetState(), PictureDecode::State::Decoded) << type;
        EXPECT_EQ(decode->GetPicture().GetSize(), wxSize(9, 5)) << type;
    }
}

} // namespace
} // namespace vellomy
