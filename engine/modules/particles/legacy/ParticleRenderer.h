// `ParticleRenderer` (class 26 "ParticleRenderer", base Renderer, renderer kind 5): draws the
// legacy particles of its game object's emitter. It takes part in rendering exactly while the
// emitter holds particles; its bounds are the emitter's particle bounds padded by the largest
// grown particle. Each camera's draw builds one quad per particle on the CPU in view space
// (camera-facing, stretched along the velocity, or lying in a fixed or camera-turned plane),
// picks a texture frame of a grid by the particle's age and draws all quads with one call.
//
// Stored form (version 2): the Renderer fields, "m_CameraVelocityScale", "m_StretchParticles",
// "m_LengthScale", "m_VelocityScale", "m_MaxParticleSize", "UV Animation" ("x Tile", "y Tile",
// "cycles"). Main thread only.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/modules/particles/legacy/LegacyParticles.h"

#include <cstdint>

class ParticleEmitter;

enum LegacyParticleRenderMode : int32_t
{
    Billboard = 0,
    StretchedForward = 1,
    SortedBillboard = 2,
    Stretched = 3,
    HorizontalBillboard = 4,
    VerticalBillboard = 5,
};

// One vertex of the drawn quads (36 bytes, the default layout of channel mask 0x0F).
struct LegacyParticleVertex
{
    Vector3f position;
    Vector3f normal;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(LegacyParticleVertex) == 36, "LegacyParticleVertex is 36 bytes");

// A frame rectangle of the texture grid.
struct LegacyUVFrame
{
    float u, v, width, height;
};

// What one camera's draw needs: the view transform of the particles' space, the size limit
// (limit(z) = limitOffset + limitSlope × z), the camera's velocity in the particles' space and
// the billboard axes of modes 4 and 5.
struct LegacyParticleView
{
    Matrix4x4f view;
    float limitOffset = 1e30f;
    float limitSlope = 0.0f;
    Vector3f cameraVelocity = Vector3f(0, 0, 0);
    Vector3f axis1 = Vector3f(1, 0, 0);
    Vector3f axis2 = Vector3f(0, 0, 1);
};

class ParticleRenderer : public Renderer
{
public:
    static constexpr int32_t kClassID = 26;

    ParticleRenderer(MemLabel label, ObjectCreationMode mode);
    ~ParticleRenderer() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    void CheckConsistency() override;
    void Reset() override;
    void OnAfterLoad(int mode) override;
    void UpdateLocalAABB() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelMap& channels) override;

    // The frame table of the grid (none for a 1 × 1 grid); `AllocateUVFrames` keeps none when the
    // size overflows or the count is above `kMaxUVFrames`.
    static constexpr uint64_t kMaxUVFrames = uint64_t(1) << 20;
    void GenerateUVFrames();
    bool AllocateUVFrames(uint64_t count);
    int GetUVFrameCount() const { return m_UVFrameCount; }
    const LegacyUVFrame* GetUVFrames() const { return m_UVFrames; }

    // The particle bounds in simulation space, with the tails of mode 3 and the padding.
    void ComputeParticleBounds(const ParticleEmitter& emitter, Vector3f& min, Vector3f& max) const;
    // Sorts back to front when the mode asks, then writes four vertices a particle into `out`.
    void WriteQuads(const LegacyParticleView& view, ParticleArray& particles, LegacyParticleVertex* out) const;
    // The view of the current camera for particles of `emitter`.
    LegacyParticleView MakeView(const ParticleEmitter& emitter) const;

    static void RegisterClassRecord();

    float m_CameraVelocityScale = 0.0f;
    int32_t m_StretchParticles = Billboard;
    float m_LengthScale = 2.0f;
    float m_VelocityScale = 0.0f;
    float m_MaxParticleSize = 0.25f;
    int32_t xTile = 1;
    int32_t yTile = 1;
    float cycles = 1.0f;

private:
    LegacyUVFrame* m_UVFrames = nullptr;
    int m_UVFrameCount = 0;
};
