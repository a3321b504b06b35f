/*
 * Turns a lens flare's elements into camera-space quads, draws them together, and transfers the
 * settings behind them. Render reserves room for the most vertices the elements can need,
 * BuildGeometry fills it, and what was written is committed and drawn. BuildGeometry takes an
 * element's atlas rectangle from GetFlareImageRect and its packed colour from ToProjectColor. The
 * half-texel inset is cached on the object and worked out at the first build after a load.
 */
#include "engine/gfx/lighting/Flare.h"

#include "engine/core/Math/ColorTransfer.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/textures/Texture.h"

#include <cmath>

namespace
{
// Position, colour and the first texture coordinate.
constexpr uint32_t kFlareChannels = 13;
// Four vertices an element within the 16-bit vertex range.
constexpr size_t kMaxDrawnElements = 65535 / 4;

// Packs to 8 bits a channel before the linear conversion, so both colour spaces start from the
// same rounded colour. Alpha comes from the first packing and skips the curve.
ColorRGBA32 ToProjectColor(const ColorRGBAf& color)
{
    ColorRGBA32 out(color);
    if (GetActiveColorSpace() == kLinearColorSpace)
    {
        const ColorRGBAf linear = GammaToLinearSpace(out.ToColorRGBAf());
        const ColorRGBA32 back(linear);
        out = ColorRGBA32(back.r, back.g, back.b, out.a);
    }
    return out;
}

void TransferElement(Transfer& transfer, FlareElement& element)
{
    TransferField(transfer, "m_ImageIndex", element.m_ImageIndex, 0x800);
    TransferField(transfer, "m_Position", element.m_Position, 0x800);
    TransferField(transfer, "m_Size", element.m_Size, 0x800);
    TransferColorRGBAf(transfer, "m_Color", element.m_Color, 0x800);
    TransferField(transfer, "m_UseLightColor", element.m_UseLightColor);
    TransferField(transfer, "m_Rotate", element.m_Rotate);
    TransferField(transfer, "m_Zoom", element.m_Zoom);
    TransferField(transfer, "m_Fade", element.m_Fade);
}
} // namespace

bool GetFlareImageRect(int32_t layout, int32_t i, float hx, float hy, FlareImageRect& out)
{
    if (layout < 0)
        return false;
    // Image 0 is the top half; below it lies a grid two wide with rows a quarter high. Without
    // inset, image 4 gives k = 3, col 1, row 1: u 0.5 to 1, t 0.75 to 1.
    if (layout == 0)
    {
        if (i == 0)
        {
            out = {hx, 1.0f - hx, hy, 0.5f - hy};
            return true;
        }
        const int32_t k = i - 1, col = k % 2, row = k / 2;
        out = {0.5f * float(col) + hx, 0.5f * float(col + 1) - hx, 0.5f + 0.25f * float(row) + hy,
               0.5f + 0.25f * float(row + 1) - hy};
        return true;
    }
    // Image 0 fills the top half, 1 and 2 stack in the lower left, and from 3 on small images fill
    // the lower right two abreast. Image 10 gives k = 7, col 1, row 3: u 0.75 to 1, t 0.875 to 1.
    if (layout == 1)
    {
        switch (i)
        {
        case 0: out = {0.0f, 1.0f - hx, 0.0f, 0.5f - hy}; return true;
        case 1: out = {0.0f, 0.5f - hx, 0.5f, 0.75f - hy}; return true;
        case 2: out = {0.0f, 0.5f - hx, 0.75f, 1.0f - hy}; return true;
        default: break;
        }
        const int32_t k = i - 3, col = k % 2, row = k / 2;
        out = {0.5f + 0.25f * float(col) + hx, 0.5f + 0.25f * float(col + 1) - hx, 0.5f + 0.125f * float(row) + hy,
               0.5f + 0.125f * float(row + 1) - hy};
        return true;
    }
    // Here layout is at least 2, so g is never zero. Layout 3 is a 2 x 2 grid whose image 3 is the
    // lower right quarter.
    const int32_t g = layout - 1, col = i % g, row = i / g;
    const float w = 1.0f / float(g);
    out = {float(col) * w + hx, float(col + 1) * w - hx, float(row) * w + hy, float(row + 1) * w - hy};
    return true;
}

Flare::Flare(MemLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_FlareTexture(0), m_TextureLayout(0), m_UseFog(true)
{
}

Flare::~Flare() = default;

void Flare::Reset()
{
    NamedObject::Reset();
    m_Elements.resize(1);
    m_Elements[0] = FlareElement();
    m_UseFog = true;
    m_TextureLayout = 0;
}

void Flare::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    m_HalfTexelX = -1.0f;
    m_HalfTexelY = -1.0f;
}

void Flare::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    TransferPPtr(transfer, "m_FlareTexture", "PPtr<Texture>", m_FlareTexture, 0x800);
    TransferField(transfer, "m_TextureLayout", m_TextureLayout, 0x800);
    if (transfer.BeginField("m_Elements", "vector", 0x800))
    {
        // A type tree needs the element's fields even when the list is empty, so one default
        // prototype is described instead of the real elements.
        const bool building = transfer.IsBuildingTypeTree();
        int32_t size = building ? 1 : int32_t(m_Elements.size());
        if (transfer.BeginArray(size, 0))
        {
            if (building)
            {
                FlareElement prototype;
                if (transfer.BeginField("data", "FlareElement", 0))
                {
                    TransferElement(transfer, prototype);
                    transfer.EndField();
                }
            }
            else
            {
                // A reader's count is already bounded by the bytes left.
                if (transfer.IsReading())
                    m_Elements.resize(size_t(size < 0 ? 0 : size));
                for (FlareElement& element : m_Elements)
                {
                    if (!transfer.BeginField("data", "FlareElement", 0))
                        continue;
                    TransferElement(transfer, element);
                    transfer.EndField();
                }
            }
            transfer.EndArray();
        }
        transfer.EndField();
    }
    TransferField(transfer, "m_UseFog", m_UseFog);
}

Nuvra::Texture* Flare::GetTexture() const
{
    return PPtr<Nuvra::Texture>(m_FlareTexture).Get();
}

void Flare::SetTexture(Nuvra::Texture* texture)
{
    m_FlareTexture = texture != nullptr ? texture->GetInstanceID() : 0;
}

// Testing x alone is enough, as both values are set together. A texel size of 1/256 gives an inset
// of 1/512, which keeps filtering from blending in the neighbouring image.
void Flare::UpdateHalfTexel()
{
    if (m_HalfTexelX != -1.0f)
        return;
    if (const Nuvra::Texture* texture = GetTexture())
    {
        m_HalfTexelX = texture->GetTexelSizeX() * 0.5f;
        m_HalfTexelY = texture->GetTexelSizeY() * 0.5f;
    }
    else
    {
        m_HalfTexelX = 0.0f;
        m_HalfTexelY = 0.0f;
    }
}

size_t Flare::BuildGeometry(const Vector3f& position, const ColorRGBAf& sourceColor, float brightness, FlareVertex* out)
{
    UpdateHalfTexel();
    const float x = position.x, y = position.y, z = position.z;
    // Unit direction from the screen centre to the light, for rotating elements. Close to the
    // centre it stays (1, 0), which avoids dividing by almost zero.
    float dx = 1.0f, dy = 0.0f;
    const float lengthSquared = x * x + y * y;
    if (lengthSquared > 0.00001f)
    {
        const float length = std::sqrt(lengthSquared);
        dx = x / length;
        dy = y / length;
    }
    float b = brightness;
    if (m_UseFog)
        if (const Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr())
            b = (1.0f - settings->CalcFogFactor(z)) * b;
    const float g = LinearToGammaSpace(b);

    size_t written = 0;
    const size_t count = m_Elements.size() < kMaxDrawnElements ? m_Elements.size() : kMaxDrawnElements;
    for (size_t e = 0; e < count; ++e)
    {
        const FlareElement& element = m_Elements[e];
        FlareImageRect rect;
        // The cast turns indices from 2^31 up negative; skipping them keeps negative numbers out
        // of the modulo in GetFlareImageRect.
        if (int32_t(element.m_ImageIndex) < 0 ||
            !GetFlareImageRect(m_TextureLayout, int32_t(element.m_ImageIndex), m_HalfTexelX, m_HalfTexelY, rect))
            continue;
        // z is negative in front of the camera, so h is too. Scaling by z cancels the perspective
        // divide: without zoom, size 50 gives h = -1 at z = -2 and -2 at z = -4, equally large on
        // screen.
        const float h = element.m_Size * z * (element.m_Zoom ? 0.01f * b : 0.01f);
        // A rotating element's corners lie 1.4 |h| from its centre, about the half diagonal of the
        // upright square, so turning keeps the size.
        const float S = element.m_Rotate ? 1.4f * h * dx : h;
        const float R = element.m_Rotate ? 1.4f * h * dy : h;
        const float cx = (1.0f - element.m_Position) * x, cy = (1.0f - element.m_Position) * y;
        ColorRGBAf color = element.m_Color;
        // m_Fade counts only together with the light colour; an element with its own colour is
        // always scaled by g.
        if (element.m_UseLightColor)
        {
            color = color * sourceColor;
            if (element.m_Fade)
                color = color * g;
        }
        else
            color = color * g;
        const ColorRGBA32 packed = ToProjectColor(color);
        FlareVertex* v = out + written;
        // As h is negative, cx - S is the right side and cy - R the top of an upright quad. The
        // corners run top right, top left, bottom left, bottom right.
        v[0] = {Vector3f(cx - S, cy - R, z), packed, rect.u1, 1.0f - rect.t0};
        v[1] = {Vector3f(cx + R, cy - S, z), packed, rect.u0, 1.0f - rect.t0};
        v[2] = {Vector3f(cx + S, cy + R, z), packed, rect.u0, 1.0f - rect.t1};
        v[3] = {Vector3f(cx - R, cy + S, z), packed, rect.u1, 1.0f - rect.t1};
        written += 4;
    }
    return written;
}

void Flare::Render(const Vector3f& position, const ColorRGBAf& sourceColor, const ChannelMap& channels, float brightness)
{
    if (!IsGfxDeviceCreated() || m_Elements.empty())
        return;
    // The same cap as in BuildGeometry, so its output cannot outgrow the chunk: at most 16383
    // elements, 65532 vertices.
    const size_t count = m_Elements.size() < kMaxDrawnElements ? m_Elements.size() : kMaxDrawnElements;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    DynamicVBOWriteHandle chunk;
    if (!vbo.Reserve(sizeof(FlareVertex), uint32_t(4 * count), 0, kPrimitiveQuads, chunk))
        return;
    const size_t written = BuildGeometry(position, sourceColor, brightness, reinterpret_cast<FlareVertex*>(chunk.vertices));
    // Commit comes before the empty check, so the reserved chunk is committed even when every
    // element was skipped.
    vbo.Commit(chunk, uint32_t(written), 0);
    if (written == 0)
        return;
    MeshVertexFormat* format = GetMeshVertexFormatManager().GetDefaultVertexFormat(kFlareChannels);
    VertexDeclaration* declaration =
        format != nullptr ? format->GetVertexDeclaration(channels.channelMask, nullptr) : nullptr;
    vbo.Draw(chunk, channels, declaration);
}

void Flare::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::NamedObject::kClassID, &Nuvra::NamedObject::RegisterClassRecord, "Flare",
                          int32_t(sizeof(Flare)), &ProduceObjectOfClass<Flare>, false);
}
