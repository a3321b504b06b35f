// Downloaded pictures: any bytes loaded into a 2D texture (PNG and JPEG decoders, the error
// image, the texture's re-initialisation). Nothing may crash or read outside the input; every
// input leaves a texture of a valid size.
#include "fuzz/ImageFuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = SetUpImageFuzzEngine();
    (void)ready;
    LoadPictureAndCheck(data, size);
    return 0;
}
