// `Nuvra::Sprite` (class 213 "Sprite", base NamedObject 130): a rectangle cut out of a 2D texture
// (possibly packed into an atlas) with the small mesh that draws it: positions in world units
// about the pivot, 16-bit triangle indices and texture coordinates computed from the positions
// once the texture resolves (`SpriteRenderData::UpdateUVs`, five packing rotations). Sprite
// renderers, the UI image and 2D polygon colliders use it; objects linked into its listener list
// hear of its destruction.
//
// Serialized form: "m_Name", "m_Rect" (Rectf), "m_Offset", "m_Border", "m_PixelsToUnits",
// "m_Extrude", "m_RD" (texture, alphaTexture, vertices (version 2: positions only; version 1 also
// uv), indices, textureRect, textureRectOffset, settingsRaw, uvTransform). Counts are bounded by
// the bytes left. Main thread only.
#pragma once

#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/gfx/device/TransformVertices.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
class Texture2D;
class Sprite;

// A listener of a sprite: told (message 0) when the sprite is about to be destroyed, then
// unlinked. The node is the listener's.
struct SpriteListenerNode
{
    void* owner = nullptr;
    void (*notify)(void* owner, int message, Sprite& sprite) = nullptr;
    SpriteListenerNode* prev = nullptr;
    SpriteListenerNode* next = nullptr;
    bool IsLinked() const { return next != nullptr; }
};

struct SpriteRenderData
{
    int32_t texture = 0;
    int32_t alphaTexture = 0;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
    Rectf textureRect;
    Vector2f textureRectOffset = Vector2f(0.0f, 0.0f);
    // Bits 0-1: 1 marks a packed sprite whose texture rectangle is not a plain rectangle; bits 2-5:
    // the packing rotation (0 none, 1 mirrored in x, 2 mirrored in y, 3 both, 4 rotated).
    uint32_t settingsRaw = 0;
    // pixel x = pos.x * x + y; pixel y = pos.y * z + w.
    Vector4f uvTransform = Vector4f(1.0f, 0.0f, 1.0f, 0.0f);
    bool uvUpdateNeeded = true;

    Texture2D* GetTexture() const;
    Texture2D* GetAlphaTexture() const;
    int GetPackingRotation() const { return int((settingsRaw >> 2) & 15u); }
    // Recomputes the texture coordinates (when flagged or forced) from the positions; nothing,
    // flag kept, while the texture does not resolve; rotation codes above 4 change no vertex.
    void UpdateUVs(bool force, const Vector2f& pivot, const Rectf& rect);
};

class Sprite : public NamedObject
{
public:
    static constexpr int32_t kClassID = 213;

    Sprite(MemLabel label, ObjectCreationMode mode);
    ~Sprite() override;

    // Tells every listener the sprite goes away and unlinks them.
    void CleanupBeforeDestroy() override;
    // Pivot fraction from the offset and the texture rectangle, then the texture coordinates.
    void OnAfterLoad(int mode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // Sets the update flag of every live sprite (after global texture reloads).
    static void MarkAllForUVUpdate();

    // (left, bottom, right, top) of `m_Rect` outside the texture rectangle.
    Vector4f GetPadding() const;
    // The texture rectangle in texture-space coordinates; (0, 0, 1, 1) without a texture.
    Vector4f GetOuterUV() const;
    // The outer UV moved in by the borders; (0, 0, 1, 1) without a texture.
    Vector4f GetInnerUV() const;
    // The sliced sprite's least size (left + right border, bottom + top border).
    Vector2f GetMinSize() const { return Vector2f(m_Border.x + m_Border.z, m_Border.y + m_Border.w); }
    // The box about the pivot displaced by (cx, cy), z from -0.1 to 0.1.
    void GetBounds(float cx, float cy, Vector3f& centre, Vector3f& extents) const;
    // Position, colour and the first texture coordinate always; normal and tangent when asked.
    static uint32_t GetVertexChannels(uint32_t requested) { return (requested & 0x82u) | 0x0Du; }
    // Polygons (sprite units) of the opaque pixels of the sprite's rectangle. False without a
    // texture, with an unreadable texture (reported), or a rectangle outside the texture.
    // `extrude` below 0 takes `m_Extrude`; a negative `detail` asks for the automatic tolerance.
    bool GenerateOutline(int alphaThreshold, bool detectHoles, std::vector<std::vector<Vector2f>>& out, int extrude,
                         float detail) const;

    // "Sprite is not rectangle-packed. TextureRect is invalid." is reported first for a tightly
    // packed sprite.
    Rectf GetTextureRectChecked() const;

    void AddListener(SpriteListenerNode& node);
    static void RemoveListener(SpriteListenerNode& node);

    Rectf m_Rect;
    Vector2f m_Offset = Vector2f(0.0f, 0.0f);
    Vector4f m_Border = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    SpriteRenderData m_RD;
    float m_PixelsToUnits = 100.0f;
    uint32_t m_Extrude = 0;

    static void RegisterClassRecord();

private:
    SpriteListenerNode m_Listeners;
    Sprite* m_PreviousLive = nullptr;
    Sprite* m_NextLive = nullptr;
};
} // namespace Nuvra
