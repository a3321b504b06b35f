/*
 * Loads sprites, derives their texture coordinates and answers questions about their geometry.
 * Reading a record marks the coordinates stale, and OnAfterLoad then computes them from vertex
 * positions, the UV transform and the texture's device size. Every sprite links itself into a
 * global list, through which MarkAllForUVUpdate marks them all stale again. Each sprite also keeps
 * a circular list of listener nodes, which are told when it is cleaned up. The outline code
 * instead reads the texture's pixels, traces them and converts the result to sprite units.
 */
#include "engine/gfx/textures/Sprite.h"

#include "engine/core/Geometry/SpriteOutlineGenerator.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/mesh/MeshTransferUtility.h"
#include "engine/gfx/textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Nuvra
{
namespace
{
// Every live sprite, for `MarkAllForUVUpdate`.
Sprite* gLiveSprites = nullptr;

void TransferSpriteVertex(Transfer& transfer, SpriteVertex& vertex)
{
    if (!transfer.BeginField("data", "SpriteVertex", 0))
        return;
    transfer.SetVersion(2);
    // The position goes through a local vector that is filled first and copied back afterwards, so
    // the same code serves both writing and reading.
    Vector3f position(vertex.position[0], vertex.position[1], vertex.position[2]);
    TransferVector3f(transfer, "pos", position, 0x200000);
    vertex.position[0] = position.x;
    vertex.position[1] = position.y;
    vertex.position[2] = position.z;
    // Version 1 kept the texture coordinates too.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        Vector2f uv(vertex.uv[0], vertex.uv[1]);
        TransferVector2f(transfer, "uv", uv);
        vertex.uv[0] = uv.x;
        vertex.uv[1] = uv.y;
    }
    transfer.EndField();
}

void TransferRenderData(Transfer& transfer, SpriteRenderData& data)
{
    if (!transfer.BeginField("m_RD", "SpriteRenderData", 0))
        return;
    TransferPPtr(transfer, "texture", "PPtr<Texture2D>", data.texture, 0);
    TransferPPtr(transfer, "alphaTexture", "PPtr<Texture2D>", data.alphaTexture, 0);
    TransferVectorField(transfer, "vertices", data.vertices, 0, 0, 12, false,
                        [](Transfer& t, SpriteVertex& v) { TransferSpriteVertex(t, v); });
    TransferBasicVectorField(transfer, "indices", data.indices, 0);
    transfer.Align();
    TransferRectf(transfer, "textureRect", data.textureRect);
    TransferVector2f(transfer, "textureRectOffset", data.textureRectOffset);
    TransferField(transfer, "settingsRaw", data.settingsRaw);
    TransferVector4f(transfer, "uvTransform", data.uvTransform);
    transfer.Align();
    transfer.EndField();
}
} // namespace

Texture2D* SpriteRenderData::GetTexture() const
{
    return PPtr<Texture2D>(texture).Get();
}

Texture2D* SpriteRenderData::GetAlphaTexture() const
{
    return PPtr<Texture2D>(alphaTexture).Get();
}

// Maps each vertex to texture pixels with scale t.x, t.z and offset t.y, t.w, then divides by the
// device size. With scale 100, offset 20 and a 200 pixel wide texture, x = 0.1 gives pixel 30 and
// u = 0.15.
void SpriteRenderData::UpdateUVs(bool force, const Vector2f& pivot, const Rectf& rect)
{
    if (!uvUpdateNeeded && !force)
        return;
    const Texture2D* source = GetTexture();
    // Returns with the flag still set, so a later call tries again once the texture can be had.
    if (source == nullptr)
        return;
    const float W = float(source->GetDeviceWidth());
    const float H = float(source->GetDeviceHeight());
    const int code = GetPackingRotation();
    if (code <= 4 && W > 0.0f && H > 0.0f)
    {
        const Vector4f& t = uvTransform;
        // L and B are the left and bottom edges in texture pixels, found by stepping back from the
        // pivot, which the transform places at (t.y, t.w).
        const float L = t.y - rect.width * pivot.x;
        const float B = t.w - rect.height * pivot.y;
        for (SpriteVertex& vertex : vertices)
        {
            const float x = vertex.position[0];
            const float y = vertex.position[1];
            const float px = x * t.x + t.y;
            const float py = y * t.z + t.w;
            float u = px / W;
            float v = py / H;
            // Flips mirror the pixel about the middle of the span that starts at L: with L = 10
            // and width 20, pixel 12 becomes 2 * 10 + 20 - 12 = 28. Codes 1 and 2 flip one axis,
            // and 3 flips both.
            if (code == 1 || code == 3)
                u = (2.0f * L + textureRect.width - px) / W;
            if (code == 2 || code == 3)
                v = (2.0f * B + textureRect.height - py) / H;
            // Code 4 swaps the axes: u comes from the vertex's y and v from its x, each keeping
            // the scale and offset of its texture axis.
            if (code == 4)
            {
                u = (y * t.x + t.y) / W;
                v = (x * t.z + t.w) / H;
            }
            vertex.uv[0] = u;
            vertex.uv[1] = v;
        }
    }
    // Also cleared when the rotation code or texture size was refused above; the old coordinates
    // then stay until the flag is set again or the call is forced.
    uvUpdateNeeded = false;
}

Sprite::Sprite(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // The list head points at itself when empty, so linking and unlinking need no null checks.
    m_Listeners.next = m_Listeners.prev = &m_Listeners;
    m_NextLive = gLiveSprites;
    if (gLiveSprites != nullptr)
        gLiveSprites->m_PreviousLive = this;
    gLiveSprites = this;
}

Sprite::~Sprite()
{
    // Nodes still linked here are detached without being told, so that none keeps a pointer to the
    // head inside this dying object.
    while (m_Listeners.next != &m_Listeners)
        RemoveListener(*m_Listeners.next);
    // A sprite with no predecessor is the first in the live list, so the global head must move on
    // to its successor.
    if (m_PreviousLive != nullptr)
        m_PreviousLive->m_NextLive = m_NextLive;
    else
        gLiveSprites = m_NextLive;
    if (m_NextLive != nullptr)
        m_NextLive->m_PreviousLive = m_PreviousLive;
}

void Sprite::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "Sprite",
                          int32_t(sizeof(Sprite)), &ProduceObjectOfClass<Sprite>, false);
}

void Sprite::CleanupBeforeDestroy()
{
    // A listener may unlink itself (or others) when told; take the first one each time.
    while (m_Listeners.next != &m_Listeners)
    {
        SpriteListenerNode* node = m_Listeners.next;
        // Unlinked before the call, so the loop advances whatever the listener does. The node is
        // not touched after notify, which may therefore destroy it.
        RemoveListener(*node);
        if (node->notify != nullptr)
            node->notify(node->owner, 0, *this);
    }
    NamedObject::CleanupBeforeDestroy();
}

void Sprite::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    const Rectf& tr = m_RD.textureRect;
    // The offset is measured from the centre, so the pivot is 0.5 plus its share of the size:
    // offset 25 on width 100 gives 0.75. A zero size falls back to 0.5 rather than dividing by
    // zero.
    const Vector2f pivot(tr.width != 0.0f ? 0.5f + m_Offset.x / tr.width : 0.5f,
                         tr.height != 0.0f ? 0.5f + m_Offset.y / tr.height : 0.5f);
    m_RD.UpdateUVs(false, pivot, m_Rect);
}

void Sprite::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    TransferRectf(transfer, "m_Rect", m_Rect);
    TransferVector2f(transfer, "m_Offset", m_Offset);
    TransferVector4f(transfer, "m_Border", m_Border);
    TransferField(transfer, "m_PixelsToUnits", m_PixelsToUnits);
    TransferField(transfer, "m_Extrude", m_Extrude);
    TransferRenderData(transfer, m_RD);
    transfer.Align();
    // Set on reading only; OnAfterLoad passes no force, so without this flag loaded sprites would
    // skip the computation.
    if (transfer.IsReading())
        m_RD.uvUpdateNeeded = true;
}

// Only sets the flags; the coordinates change at the next UpdateUVs call on each sprite.
void Sprite::MarkAllForUVUpdate()
{
    for (Sprite* sprite = gLiveSprites; sprite != nullptr; sprite = sprite->m_NextLive)
        sprite->m_RD.uvUpdateNeeded = true;
}

// Gives left, bottom, right and top space between the full rectangle and the trimmed texture
// rectangle. A 100x100 sprite trimmed to 80x60 at offset (5, 10) has padding 5, 10, 15, 30.
Vector4f Sprite::GetPadding() const
{
    const Rectf& tr = m_RD.textureRect;
    const Vector2f& o = m_RD.textureRectOffset;
    return Vector4f(o.x, o.y, m_Rect.width - (o.x + tr.width), m_Rect.height - (o.y + tr.height));
}

Vector4f Sprite::GetOuterUV() const
{
    const Texture2D* texture = m_RD.GetTexture();
    if (texture == nullptr)
        return Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    const float W = float(texture->GetDeviceWidth());
    const float H = float(texture->GetDeviceHeight());
    const Rectf& tr = m_RD.textureRect;
    // Left, bottom, right, top of the trimmed rectangle; a sprite without a texture answers the
    // whole 0 to 1 range above.
    return Vector4f(tr.x / W, tr.y / H, (tr.x + tr.width) / W, (tr.y + tr.height) / H);
}

Vector4f Sprite::GetInnerUV() const
{
    const Texture2D* texture = m_RD.GetTexture();
    if (texture == nullptr)
        return Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    const float W = float(texture->GetDeviceWidth());
    const float H = float(texture->GetDeviceHeight());
    const Rectf& tr = m_RD.textureRect;
    const Vector2f& o = m_RD.textureRectOffset;
    const Vector4f& b = m_Border;
    const Rectf& r = m_Rect;
    // Borders are measured from the full rectangle, so the trimmed padding is taken off them
    // first. With texture x 10, trimmed width 80 of 100, offset 5 and borders 20 and 25, the left
    // edge is 10 + 20 - 5 = 25 and the right is 90 - (25 - 15) = 80.
    return Vector4f((tr.x + b.x - o.x) / W, (tr.y + b.y - o.y) / H,
                    (tr.x + tr.width - (b.z - (r.width - (o.x + tr.width)))) / W,
                    (tr.y + tr.height - (b.w - (r.height - (o.y + tr.height)))) / H);
}

// Places the pivot at (cx, cy), so a positive offset shifts the box the other way. Width 100,
// offset 25 and 100 pixels per unit at cx 0 span -0.75 to 0.25: centre -0.25, half-width 0.5. The
// divisor must not be zero.
void Sprite::GetBounds(float cx, float cy, Vector3f& centre, Vector3f& extents) const
{
    const float p = m_PixelsToUnits;
    const Vector3f low(cx - (m_Rect.width * 0.5f + m_Offset.x) / p, cy - (m_Rect.height * 0.5f + m_Offset.y) / p, -0.1f);
    const Vector3f high(cx + (m_Rect.width * 0.5f - m_Offset.x) / p, cy + (m_Rect.height * 0.5f - m_Offset.y) / p, 0.1f);
    centre = (low + high) * 0.5f;
    extents = (high - low) * 0.5f;
}

Rectf Sprite::GetTextureRectChecked() const
{
    // This only reports the problem; the stored rectangle is still returned, so callers cannot
    // tell from the result.
    if ((m_RD.settingsRaw & 3u) == 1u)
        NUVRA_ERROR_OBJ("Sprite is not rectangle-packed. TextureRect is invalid.", GetInstanceID());
    return m_RD.textureRect;
}

// Copies the sprite's pixels out of the texture, traces them and appends one polygon per outline.
// The output is cleared first and filled only after tracing succeeds, so it is empty whenever the
// answer is false.
bool Sprite::GenerateOutline(int alphaThreshold, bool detectHoles, std::vector<std::vector<Vector2f>>& out,
                             int extrude, float detail) const
{
    out.clear();
    const Texture2D* texture = m_RD.GetTexture();
    if (texture == nullptr)
        return false;
    const int tw = texture->GetDataWidth();
    const int th = texture->GetDataHeight();
    const double x0 = std::floor(double(m_Rect.x));
    const double y0 = std::floor(double(m_Rect.y));
    double x1 = std::ceil(double(m_Rect.x) + double(m_Rect.width));
    double y1 = std::ceil(double(m_Rect.y) + double(m_Rect.height));
    // The comparisons are negated so that NaN fails them too. Up to one pixel past the texture is
    // accepted here and clamped off below.
    if (!(x0 >= 0.0) || !(y0 >= 0.0) || !(x1 <= double(tw) + 1.0) || !(y1 <= double(th) + 1.0))
        return false;
    x1 = std::min(x1, double(tw));
    y1 = std::min(y1, double(th));
    if (tw <= 0 || th <= 0 || x1 <= x0 || y1 <= y0)
        return false;
    std::vector<ColorRGBA32> full(size_t(tw) * size_t(th));
    if (!texture->GetPixels32(0, full.data(), int(full.size())))
    {
        NUVRA_ERROR_MSG("Sprite outline generation failed - could not read texture pixel data. Did you forget to make "
                        "the texture readable?");
        return false;
    }
    const int ix0 = int(x0);
    const int iy0 = int(y0);
    const int F = int(x1) - ix0;
    const int G = int(y1) - iy0;
    std::vector<ColorRGBA32> tight(size_t(F) * size_t(G));
    // Rows are copied one by one because the source stride is the texture width, while the crop is
    // packed at its own width.
    for (int row = 0; row < G; ++row)
        std::copy_n(&full[size_t(iy0 + row) * size_t(tw) + size_t(ix0)], size_t(F), &tight[size_t(row) * size_t(F)]);
    // The full-size copy is freed before tracing, so both buffers are not held through the
    // generator's work.
    full.clear();
    full.shrink_to_fit();

    // A negative argument selects the sprite's own value, capped while still unsigned so that a
    // huge one cannot turn negative in the cast. The clamp below raises 0 to 1.
    const int requested = extrude < 0 ? int(std::min<uint32_t>(m_Extrude, 32u)) : extrude;
    const int dilation = std::clamp(requested, 1, 32);
    // More detail means less tolerance: 0.25 gives 0.75. Negative values reach the generator
    // unchanged.
    const float tolerance = detail >= 0.0f ? 1.0f - std::clamp(detail, 0.0f, 1.0f) : detail;
    SpriteOutlineGenerator generator;
    if (!generator.GenerateOutline(reinterpret_cast<const uint8_t*>(tight.data()), F, G, alphaThreshold,
                                   detectHoles ? SpriteOutlineGenerator::kKeepHoles : 0, dilation,
                                   SpriteOutlineGenerator::kAreaPreserving, tolerance, 1.0f))
        return false;
    const float J = float(F) / 2.0f + m_Offset.x - (m_Rect.x - float(ix0));
    const float K = float(G) / 2.0f + m_Offset.y - (m_Rect.y - float(iy0));
    for (size_t i = 0; i < generator.GetOutlineCount(); ++i)
    {
        const OutlinePath path = generator.GetOutlineCopy(i);
        std::vector<Vector2f>& polygon = out.emplace_back();
        polygon.reserve(path.vertices.size());
        for (size_t k = 0; k < path.vertices.size(); ++k)
        {
            const OutlineVertex& p = path.vertices[k];
            // Vertices snap to whole pixels before they are made relative to the pivot and scaled.
            // For a whole-pixel rectangle 100 wide with offset 25, J is 75, so pixel 100 at 100
            // pixels per unit gives 0.25, the right edge GetBounds reports at cx 0.
            polygon.emplace_back((std::round(p.x) - J) / m_PixelsToUnits, (std::round(p.y) - K) / m_PixelsToUnits);
        }
    }
    return true;
}

void Sprite::AddListener(SpriteListenerNode& node)
{
    // Unlinking first makes adding a node twice move it to the end instead of corrupting the
    // links. The node is linked in place, not copied, so it must stay alive until removed.
    RemoveListener(node);
    node.prev = m_Listeners.prev;
    node.next = &m_Listeners;
    m_Listeners.prev->next = &node;
    m_Listeners.prev = &node;
}

void Sprite::RemoveListener(SpriteListenerNode& node)
{
    if (!node.IsLinked())
        return;
    node.prev->next = node.next;
    node.next->prev = node.prev;
    // Cleared so that the node keeps no pointers into a list that may be destroyed before it.
    node.prev = node.next = nullptr;
}
} // namespace Nuvra
