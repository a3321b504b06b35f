// Textures of the OpenGL ES device that no engine texture id names: the host uploads its video and
// camera frames (32-bit BGRA pixel buffers) into them and hands their GL names to scripts.
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "engine/gfx/shaders/TextureSlot.h"

#include <cstring>
#include <vector>

namespace
{
constexpr int kExternalNoSampler = 4;
constexpr int kExternalUnit = 0;
} // namespace

uint32_t GfxDeviceGLES::CreateExternalTextureBGRA(const uint8_t* pixels, int width, int height, int rowBytes)
{
    const int maxSize = GetGraphicsCaps().maxTextureSize;
    if (pixels == nullptr || width <= 0 || height <= 0 || (maxSize > 0 && (width > maxSize || height > maxSize)) ||
        static_cast<int64_t>(rowBytes) < static_cast<int64_t>(width) * 4 || rowBytes % 4 != 0)
        return 0;
    void* const* slots = m_Dispatch.slots;
    uint32_t name = m_Dispatch.GenTexture(Marliq::kTexDim2D);
    if (name == 0)
        return 0;
    BindTextureUnit(name, Marliq::kTexDim2D, kExternalUnit, kExternalNoSampler);

    // Rows wider than the image: a row length where the context has one, else a tight copy
    // (OpenGL ES 2 has no unpack row length).
    const size_t tightRow = static_cast<size_t>(width) * 4;
    const uint8_t* source = pixels;
    std::vector<uint8_t> tight;
    bool rowLength = false;
    if (static_cast<size_t>(rowBytes) != tightRow)
    {
        if (GetGraphicsCapsGLES().level != 1)
        {
            NUVRA_GL(PixelStorei)(GL_UNPACK_ROW_LENGTH, rowBytes / 4);
            rowLength = true;
        }
        else
        {
            tight.resize(tightRow * static_cast<size_t>(height));
            for (int y = 0; y < height; ++y)
                std::memcpy(tight.data() + tightRow * static_cast<size_t>(y),
                            pixels + static_cast<size_t>(rowBytes) * static_cast<size_t>(y), tightRow);
            source = tight.data();
        }
    }
    while (NUVRA_GL(GetError)() != GL_NO_ERROR)
    {
    }
    NUVRA_GL(TexImage2D)(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, source);
    if (NUVRA_GL(GetError)() != GL_NO_ERROR)
        NUVRA_GL(TexImage2D)(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, source);
    const GLenum error = NUVRA_GL(GetError)();
    if (rowLength)
        NUVRA_GL(PixelStorei)(GL_UNPACK_ROW_LENGTH, 0);
    BindTextureUnit(0, Marliq::kTexDim2D, kExternalUnit, kExternalNoSampler);
    if (error != GL_NO_ERROR)
    {
        DeleteExternalTexture(name);
        return 0;
    }
    return name;
}

void GfxDeviceGLES::DeleteExternalTexture(uint32_t glName)
{
    if (glName == 0 || glName == kGLNoObject)
        return;
    for (TextureUnitStateGLES& unit : m_State.units)
    {
        // -1 matches no name: the next binding of the unit is sent.
        if (unit.texture == static_cast<int32_t>(glName))
        {
            unit.texture = -1;
            unit.textureID = 0;
        }
    }
    m_Dispatch.DeleteTexture(glName);
}
