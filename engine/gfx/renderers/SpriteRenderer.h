// `SpriteRenderer` (class 212 "SpriteRenderer", base Renderer, renderer type 4): draws one
// `Nuvra::Sprite` tinted by a colour, with the sprite's texture as "_MainTex" (and its alpha
// texture as "_AlphaTex" with the keyword "NUVRA_ETC1_EXTERNAL_ALPHA" on its materials). Sprites
// own no device buffers: a single sprite is written into the device's dynamic vertex buffer in
// local space and drawn with the renderer's world matrix; runs of sprites are transformed to
// world space on the CPU and drawn together in batches of at most 2,048 indices. Only material
// slot 0 is drawn.
//
// Serialized form: the Renderer fields, "m_Sprite" (PPtr<Sprite>), "m_Color" (ColorRGBA).
// Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/renderers/Renderer.h"

#include <cstdint>

namespace Nuvra
{
class Sprite;
}
class SpriteRenderer;

// One sprite of a batched run: the renderer and the world matrix the run draws it with.
struct SpriteBatchInstance
{
    const SpriteRenderer* renderer = nullptr;
    Matrix4x4f worldMatrix;
};

class SpriteRenderer : public Renderer
{
public:
    static constexpr int32_t kClassID = 212;
    // Indices of one batch at most.
    static constexpr int kMaxBatchIndices = 2048;

    SpriteRenderer(MemLabel label, ObjectCreationMode mode);
    ~SpriteRenderer() override;

    // Renderer post-load, bounds changed, material properties.
    void OnAfterLoad(int mode) override;
    // One material slot holding the default sprite material (0 while it is not loaded).
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // ---- Renderer and BaseRenderer operations ----
    // The sprite's bounds about its pivot; the zero box without a sprite.
    void UpdateLocalAABB() override;
    // As the Renderer's, with the transform type always 2 and the world box around the eight
    // transformed corners.
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelMap& channels) override;
    // Sprites always batch: a collected run goes to `RenderBatched` with the nodes' matrices.
    bool CanBatch(const ChannelMap&) const override { return true; }
    void RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels) override;

    // Draws a run of sprites (in order) in batches of at most `kMaxBatchIndices` indices; a sprite
    // with more is drawn alone. Instances without a sprite add nothing.
    static void RenderBatched(const SpriteBatchInstance* instances, int count, const ChannelMap& channels);

    // ---- Sprite and colour ----
    // A different sprite: stored, bounds changed, material properties refreshed.
    void SetSprite(int32_t spriteID);
    int32_t GetSpriteID() const { return m_Sprite; }
    Nuvra::Sprite* GetSprite() const;
    void SetColor(const ColorRGBAf& color) { m_Color = color; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    // The vertex colour: `m_Color` (linearised in linear colour space, alpha kept) as 8 bits.
    uint32_t GetVertexColor() const;
    // "_MainTex", "_MainTex_TexelSize", "_AlphaTex" and "_AlphaSplitEnabled" in the property
    // block, and the alpha keyword on every material.
    void UpdateMaterialProperties();
    // The sprite's counts; false (both 0) without a sprite, vertices or indices.
    bool GetMeshCounts(int& indexCount, int& vertexCount) const;

    // The built-in "Sprites-Default.mat" (looked up once graphics have started), or 0.
    static int32_t GetDefaultMaterialID();
    static void LoadDefaultMaterial();

    static void RegisterClassRecord();
    static void InitializeClass();
    static void CleanupClass();

private:
    int32_t m_Sprite;
    ColorRGBAf m_Color;
};
