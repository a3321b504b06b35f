// `HaloManager`: the one list of halo sources (halo components and lights with their draw-halo
// flag), in the order of creation, and the camera renderable that draws them at queue 3000: every
// entry in front of the current camera by more than its radius, on a layer the camera sees, as a
// camera-facing disc of eight triangles around a raised centre, all in one triangle strip of one
// dynamic-buffer chunk, with the material of "Hidden/Internal-Halo" (which samples the render
// settings' halo falloff texture). Nearer than twice its radius a halo fades in with distance.
//
// A new entry's handle is one more than the last entry's (1 for an empty list), so the handle of
// a deleted last entry can be given out again. At most 3120 halos are drawn (21 vertices each,
// within the 16-bit vertex range); later entries are not drawn. Created right after the render
// manager (`CreateHaloManager`) and destroyed before it. Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/camera/RenderManager.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
class Material;
}
struct DynamicVBOWriteHandle;

struct HaloEntry
{
    Vector3f position;
    ColorRGBA32 color;
    float size;
    int32_t handle;
    int32_t layerMask;
};

// One vertex of the halo strip (24 bytes: position, colour, first texture coordinate).
struct HaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(HaloVertex) == 24, "halo vertices are 24 bytes");

class HaloManager : public Nuvra::CameraRenderable
{
public:
    static constexpr int32_t kQueue = 3000;
    static constexpr size_t kMaxDrawnHalos = 3120;
    static constexpr uint32_t kVerticesPerHalo = 21;

    // Appends {position 0, colour (0, 0, 0, 255), size 1, layer mask 1}; its handle.
    int32_t AddHalo();
    // The first entry of the handle; nothing when there is none.
    void UpdateHalo(int32_t handle, const Vector3f& position, ColorRGBA32 color, float size, int32_t layerMask);
    // Erases the first entry of the handle, keeping the order of the others.
    void DeleteHalo(int32_t handle);
    const std::vector<HaloEntry>& GetEntries() const { return m_Entries; }

    // The strip of the visible halos for a camera of `worldToCamera` and culling mask `mask` into
    // `out` (room for 21 x min(entries, 3120)); the number of halos written.
    size_t BuildGeometry(const Matrix4x4f& worldToCamera, uint32_t mask, HaloVertex* out) const;

    void RenderRenderable(int32_t queue, Nuvra::Camera& camera, const CullResults* results,
                          Marliq::PropertySheet& globals) override;

    // The scene warm-up's draw: when there is a halo, one halo's strip drawn as the camera
    // renderable draws its strip (the halo material's pass, its vertex layout), placed by the
    // device's current matrices; 1 when drawn, else 0.
    int DrawWarmUp() const;

private:
    bool DrawStrip(Nuvra::Material& material, int subShader, const DynamicVBOWriteHandle& chunk) const;

    std::vector<HaloEntry> m_Entries;
};

// The fade of a halo of radius r at camera-space depth z (-2 r < z <= -r): every channel c,
// alpha included, becomes (c k) >> 8.
ColorRGBA32 FadeHaloColor(ColorRGBA32 color, float z, float r);

// Null before `CreateHaloManager` and after `DestroyHaloManager`.
HaloManager* GetHaloManager();
// Makes the manager and registers it with the render manager at queue 3000.
void CreateHaloManager();
// Unregisters and frees it.
void DestroyHaloManager();
// The process-wide material of "Hidden/Internal-Halo" (hide flags 61), made on the first call
// that finds the shader; null while it is missing.
Nuvra::Material* GetHaloMaterial();
