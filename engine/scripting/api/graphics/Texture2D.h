// NuvraEngine.Texture (the managed base of the texture wrappers: size and sampling) and
// NuvraEngine.Texture2D: a new Texture2D(width, height) asks the engine for a texture of that
// size in format 5 with a mip chain (`Internal_Create`); pixel access, read-back of the current
// target, PNG encoding and upload go through the texture's internal calls. Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineGraphicsClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Geometry.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

namespace NuvraEngine
{
class Texture : public Object
{
public:
    int32_t get_width();
    int32_t get_height();
    // FilterMode 0 point, 1 bilinear, 2 trilinear; TextureWrapMode 0 repeat, 1 clamp.
    void set_filterMode(int32_t mode);
    void set_wrapMode(int32_t mode);
};

class Texture2D : public Texture
{
public:
    using Color32Array = System::ArrayOf<Color32>;
    using ByteArray = System::ArrayOf<uint8_t>;

    Texture2D() = default;
    Texture2D(int32_t width, int32_t height);
    Texture2D(int32_t width, int32_t height, int32_t format, bool mipmap);

    static void Internal_Create(Texture2D* self, int32_t width, int32_t height, int32_t format, bool mipMaps,
                                bool linear, void* nativeTexture);
    static Texture2D* get_whiteTexture();

    void SetPixel(int32_t x, int32_t y, Color color);
    Color GetPixelBilinear(float u, float v);
    Color32Array* GetPixels32(int32_t mipLevel);
    Color32Array* GetPixels32() { return GetPixels32(0); }
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    void Apply() { Apply(true, false); }
    void Compress(bool highQuality);
    void ReadPixels(Rect source, int32_t destX, int32_t destY, bool recalculateMipMaps);
    void ReadPixels(Rect source, int32_t destX, int32_t destY) { ReadPixels(source, destX, destY, true); }
    ByteArray* EncodeToPNG();

    static void RegisterClass(Runtime::ClassBuilder<Texture2D>& builder);
};
} // namespace NuvraEngine

void RegisterNuvraEngineGraphicsClasses();
