// The image's mesh builders over arbitrary sprite descriptions and settings: sprite size,
// border, padding, texture coordinates, rectangle, pivot, pixels per unit, type, fill method,
// amount, origin and direction taken from the bytes (any float, NaN and infinities included).
// Every build must end, write whole quads only, and stay within its bound: one quad simple, nine
// sliced, four filled, and a tiled mesh within the vertex helper's limit. A broken bound aborts;
// so does any sanitizer finding.
#include "engine/ui/ImageMeshBuilder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
using namespace NuvraEngine;
using namespace NuvraEngine::UI;

class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    uint32_t Word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | (m_Offset < m_Size ? m_Data[m_Offset++] : 0u);
        return value;
    }
    // Every other float is a raw bit pattern, the rest a small "plausible" value, so both the
    // ordinary and the extreme paths are reached.
    float Float()
    {
        const uint32_t bits = Word();
        if ((bits & 1u) == 0u)
            return static_cast<float>(static_cast<int32_t>(bits) >> 8) / 64.0f;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};

class CountingSink : public ImageQuadSink
{
public:
    void Clear() override { quads = 0; }
    void AddQuad(const Vector3* positions, const Vector3* uvs) override
    {
        if (positions == nullptr || uvs == nullptr)
            std::abort();
        ++quads;
    }
    int64_t quads = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in(data, size);
    const uint32_t flags = in.Word();
    ImageMeshSettings settings;
    settings.type = static_cast<ImageType>(flags & 3u);
    settings.preserveAspect = (flags & 4u) != 0;
    settings.fillCenter = (flags & 8u) != 0;
    settings.fillClockwise = (flags & 16u) != 0;
    settings.fillMethod = static_cast<FillMethod>((flags >> 5) % 6u);
    settings.fillOrigin = static_cast<int32_t>(in.Word());
    settings.fillAmount = in.Float();

    ImageSpriteInfo sprite;
    sprite.present = (flags & 256u) == 0;
    sprite.size = Vector2{in.Float(), in.Float()};
    sprite.border = Vector4{in.Float(), in.Float(), in.Float(), in.Float()};
    sprite.padding = Vector4{in.Float(), in.Float(), in.Float(), in.Float()};
    sprite.outerUV = Vector4{in.Float(), in.Float(), in.Float(), in.Float()};
    sprite.innerUV = Vector4{in.Float(), in.Float(), in.Float(), in.Float()};
    const Rect rect{in.Float(), in.Float(), in.Float(), in.Float()};
    const Vector2 pivot{in.Float(), in.Float()};
    const float ppu = in.Float();

    CountingSink sink;
    ImageMeshBuilder::Build(sink, settings, sprite, rect, pivot, ppu);
    int64_t bound = 0;
    switch (settings.type)
    {
    case ImageType::Simple: bound = 1; break;
    case ImageType::Sliced: bound = 9; break;
    case ImageType::Tiled: bound = ImageMeshBuilder::kMaxTiledVertices / 4; break;
    case ImageType::Filled: bound = 4; break;
    }
    if (sink.quads > bound)
        std::abort();
    return 0;
}
