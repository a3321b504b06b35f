// Texture data as asset files and bundles carry it: the first 12 bytes give the format, the
// width and height (up to 1023), the depth, the level count and the cube flag; the rest is the
// pixel data. The upload size check must accept only data that holds every level (six face
// strides for cubes), and the PVRTC decoder must read only inside the bytes it is given: the data
// is an exact-length copy, so any read past its end is a sanitizer finding.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/gles/TextureUploadGLES.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/PVRTCDecompression.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Initialized = InitializeFuzzEngine();
    (void)s_Initialized;
    if (size < 12)
        return 0;
    const int format = data[0] % 64;
    const int width = (data[1] | (data[2] << 8)) & 1023;
    const int height = (data[3] | (data[4] << 8)) & 1023;
    const int depth = 1 + (data[5] & 3);
    const int levels = data[6] % 12;
    const bool cube = (data[7] & 1) != 0;
    const int64_t faceStride = static_cast<int64_t>(data[8] | (data[9] << 8) | (data[10] << 16));
    GetGraphicsCaps().maxTextureSize = 1024;

    const std::vector<uint8_t> pixels(data + 12, data + size);
    const int64_t available = static_cast<int64_t>(pixels.size());
    const int dimension = cube ? 4 : (depth > 1 ? 3 : 2);
    if (CheckUploadSizeGLES(dimension, format, width, height, depth, levels, faceStride, available))
    {
        const int64_t needed = GetUploadByteSizeGLES(dimension, format, width, height, depth, levels, faceStride);
        if (needed < 0 || needed > available)
            std::abort();
        // Walk the levels as the upload does: every level must lie inside the data.
        int64_t offset = 0;
        for (int level = 0; level < levels; ++level)
        {
            const int w = width >> level > 0 ? width >> level : 1;
            const int h = height >> level > 0 ? height >> level : 1;
            const int d = depth >> level > 0 ? depth >> level : 1;
            offset += int64_t(CalculateImageSize(w, h, format)) * d;
        }
        if ((cube ? faceStride * 5 + offset : offset) > available)
            std::abort();
    }

    if (width > 0 && height > 0 && width <= 256 && height <= 256)
    {
        std::vector<uint8_t> decoded(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        const int pvrFormat = 30 + (data[11] & 3);
        const int64_t pvrBytes = CalculateImageSize(width, height, pvrFormat);
        if (pvrBytes > 0 && pvrBytes <= available)
            DecompressPVRTCToRGBA32(pvrFormat, width, height, pixels.data(), width, height, decoded.data());
    }
    return 0;
}
