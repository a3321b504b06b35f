// The UIImage stand-in: sizes in points, images over PNG file bytes, and the PNG representation.
#include "platform/ios/UIImage.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(UIImage, SizesArePointsAndThePNGRepresentationReadsBack)
{
    const std::vector<uint8_t> rgba(4 * 2 * 4, 0x40);
    UIImageRef image = UIImage::imageWithRGBA(4, 2, rgba.data(), 2.0);
    ASSERT_NE(image, nullptr);
    // Four pixels at scale 2 are two points, and two pixels are one point; pixelWidth and
    // pixelHeight below stay in pixels.
    EXPECT_EQ(image->size().width, 2.0);
    EXPECT_EQ(image->size().height, 1.0);
    std::shared_ptr<NSData> png = UIImagePNGRepresentation(image);
    ASSERT_NE(png, nullptr);

    // The encoded file gives an image of the same pixels, whose representation is that file.
    UIImageRef reread = UIImage::imageWithData(*png);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->pixelWidth(), 4);
    EXPECT_EQ(reread->pixelHeight(), 2);
    EXPECT_EQ(UIImagePNGRepresentation(reread)->bytes, png->bytes);
    EXPECT_EQ(UIImagePNGRepresentation(nullptr), nullptr);
}

TEST(UIImage, DataWithoutAPNGHeaderGivesNoImage)
{
    const std::vector<uint8_t> rgba(4, 0);
    std::vector<uint8_t> png = UIImagePNGRepresentation(UIImage::imageWithRGBA(1, 1, rgba.data()))->bytes;
    std::vector<uint8_t> zeroWidth = png;
    // The width field starts at byte 16, after 8 bytes of signature, 4 of chunk length and 4 of
    // chunk type.
    std::memset(zeroWidth.data() + 16, 0, 4);
    std::vector<uint8_t> notPng = png;
    notPng[1] = 'J';
    // The width and height fields end at byte 24, so 23 bytes cut the height short by one. The
    // other cases are an empty file, a width of zero and a damaged signature.
    const std::vector<uint8_t> cases[] = {{}, std::vector<uint8_t>(png.begin(), png.begin() + 23), zeroWidth, notPng};
    for (const std::vector<uint8_t>& bytes : cases)
    {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(UIImage::imageWithData(NSData(bytes)), nullptr);
    }
    EXPECT_EQ(UIImage::imageWithRGBA(0, 1, rgba.data()), nullptr);
    EXPECT_EQ(UIImage::imageWithRGBA(1, 1, nullptr), nullptr);
    // A scale of zero is refused, since the size in points is the pixel count divided by the
    // scale.
    EXPECT_EQ(UIImage::imageWithRGBA(1, 1, rgba.data(), 0.0), nullptr);
}
