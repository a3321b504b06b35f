// `UIImage`, headless: a picture of a size in points at a scale (pixels per point), made from
// 8-bit RGBA pixels (top row first) or from the bytes of a PNG file. `UIImagePNGRepresentation`
// answers its PNG data: pixels are encoded with libpng; an image made from file bytes answers
// those bytes as they were given (a file damaged past its header comes back damaged, as a
// download may). Immutable once made; any thread.
#pragma once

#include "platform/ios/Foundation.h"
#include "platform/ios/UIDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

class UIImage : public NSObject
{
public:
    // Null when the size is not positive, the scale not above 0 or the pixels are missing.
    static std::shared_ptr<UIImage> imageWithRGBA(int32_t width, int32_t height, const uint8_t* rgba,
                                                  double scale = 1.0);
    // Null when the bytes do not begin with the PNG signature and a header chunk of a positive
    // size (what the image's size is read from).
    static std::shared_ptr<UIImage> imageWithData(const NSData& data, double scale = 1.0);

    // The size in points: pixels divided by the scale.
    CGSize size() const;
    double scale() const { return m_Scale; }
    int32_t pixelWidth() const { return m_Width; }
    int32_t pixelHeight() const { return m_Height; }

private:
    friend std::shared_ptr<NSData> UIImagePNGRepresentation(const std::shared_ptr<UIImage>& image);
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    double m_Scale = 1.0;
    std::vector<uint8_t> m_RGBA; // made from pixels
    std::vector<uint8_t> m_File; // made from file bytes
};
using UIImageRef = std::shared_ptr<UIImage>;

// The image as PNG data; nil for a nil image or when encoding fails.
std::shared_ptr<NSData> UIImagePNGRepresentation(const UIImageRef& image);
