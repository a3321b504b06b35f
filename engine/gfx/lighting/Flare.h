// `Flare` (class 121 "Flare", base NamedObject): how a lens flare looks. One texture holds several
// images (the texture layout says where), and each element draws one of them somewhere on the
// line from the light's place on screen through the screen centre (position 0 at the light, 1 at
// the centre, 2 mirrored). The flare manager decides each frame how bright a flare is and calls
// `Render`, which writes one quad per element into one dynamic-buffer chunk and draws it.
//
// An element whose image lies outside the layout's images continues the layout's pattern (it may
// reach outside the texture); an unknown (negative) layout draws nothing for any element. Main
// thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/NamedObject.h"

#include <cstdint>
#include <vector>

class ChannelMap;
class Transfer;
namespace Nuvra
{
class Texture;
}

struct FlareElement
{
    uint32_t m_ImageIndex = 0;
    float m_Position = 0.0f;
    float m_Size = 0.5f;
    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 0);
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;
};

// One image of the atlas: u left to right, t top to bottom (the device's v is 1 - t).
struct FlareImageRect
{
    float u0, u1, t0, t1;
};

// One vertex of a flare quad (24 bytes: position, colour, first texture coordinate).
struct FlareVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(FlareVertex) == 24, "flare vertices are 24 bytes");

// The image `index` of `layout` with the half-texel inset (hx, hy); false (nothing to draw) for a
// negative layout.
bool GetFlareImageRect(int32_t layout, int32_t index, float hx, float hy, FlareImageRect& out);

class Flare : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 121;

    Flare(MemLabel label, ObjectCreationMode mode);
    ~Flare() override;

    int32_t GetClassID() const override { return kClassID; }
    // One element (image 0, position 0, size 0.5, colour (1, 1, 1, 0), light colour, zoom and
    // fade on, rotate off); use fog on; layout 0.
    void Reset() override;
    // Forgets the cached half-texel size, so the next draw reads it from the texture again.
    void OnAfterLoad(int mode) override;
    // The name, "m_FlareTexture", "m_TextureLayout", "m_Elements" and "m_UseFog".
    void TransferFields(Transfer& transfer) override;

    // The quads of every element for a flare at camera-space `position` (in front: z < 0), the
    // source colour and brightness, four vertices an element into `out` (room for
    // 4 x element count); the number of vertices written. Reads the cached half-texel size
    // (computing it first when unknown), the render settings' fog and the colour space.
    size_t BuildGeometry(const Vector3f& position, const ColorRGBAf& sourceColor, float brightness, FlareVertex* out);
    // The geometry through the device's dynamic buffer with the pass set up by the caller (view
    // matrix identity); nothing when no chunk can be had.
    void Render(const Vector3f& position, const ColorRGBAf& sourceColor, const ChannelMap& channels, float brightness);

    Nuvra::Texture* GetTexture() const;
    void SetTexture(Nuvra::Texture* texture);

    // Instance ID of a Texture; 0 = none.
    int32_t m_FlareTexture;
    int32_t m_TextureLayout;
    std::vector<FlareElement> m_Elements;
    bool m_UseFog;

    static void RegisterClassRecord();

private:
    void UpdateHalfTexel();

    // -1 in x: not known yet.
    float m_HalfTexelX = -1.0f;
    float m_HalfTexelY = -1.0f;
};
