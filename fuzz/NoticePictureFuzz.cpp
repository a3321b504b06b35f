// Downloaded notice pictures: any bytes through the notice page's picture path (the size and
// signature check, then, for what passes, the PNG and JPEG decoders into a 2D texture), and the
// same bytes as a page address through the content-host check. Nothing may crash or read outside
// the input; what passes is a bounded PNG or JPEG and leaves a texture of a valid size; an origin
// is empty or has the form scheme://host:port.
#include "fuzz/ImageFuzzSetup.h"
#include "game/features/noticepages/NoticePicture.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = SetUpImageFuzzEngine();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string origin = NoticePicture::OriginOf(text);
    if (!origin.empty() && (origin.find("://") == std::string::npos || origin.rfind(':') <= origin.find("://") + 2))
        std::abort();
    if (!NoticePicture::IsAcceptable(size != 0 ? data : nullptr, size))
        return 0;
    if (size > NoticePicture::kMaxBytes || size < 3 || (data[0] != 0x89 && data[0] != 0xFF))
        std::abort();
    LoadPictureAndCheck(data, size);
    return 0;
}
