// `ResourceImageGroup`: the three companion images of a serialized file, in this order: the
// "resG" image, the "res" image and the streamed "resS" image. A plain value of non-owning
// pointers (the serialized file owns the images); any slot may be null.
#pragma once

class ResourceImage;

struct ResourceImageGroup
{
    enum Slot
    {
        kGPUImage = 0,
        kNormalImage = 1,
        kStreamedImage = 2,
        kImageCount = 3,
    };

    ResourceImage* images[kImageCount] = {nullptr, nullptr, nullptr};
};
