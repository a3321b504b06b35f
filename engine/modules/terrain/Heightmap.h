// `Heightmap`: the height part of a terrain data asset: a square grid of 16-bit samples (sample
// (x, z) at x * height + z), the geometric error and the normalised height range of every patch
// of every level, the scale that turns samples into world units and the physics height field
// built from the samples. A raw sample r stands for r * scale y / 32766. Patches are 17 x 17
// samples at their level's spacing; level 0 has 2^levels patches a side, level `levels` is the
// root; they are numbered level by level from the finest (`PatchIndex`).
//
// The data comes from asset files and never changes at run time. A heightmap whose samples,
// errors or ranges do not match its resolution and levels (resolution 16 * 2^levels + 1, levels
// 0 to 8, width equal to height) is not valid: `IsValid` is false, every query answers as for an
// empty heightmap (heights 0, no patches) and the terrain draws nothing; nothing is ever read
// past the arrays. Main thread only.
#pragma once

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Interfaces/ITerrainManager.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <string>
#include <vector>

class Transfer;

namespace Nuvra
{
class TerrainData;

class Heightmap
{
public:
    static constexpr int kPatchSize = 16;
    static constexpr int kMaxLevels = 8;
    static constexpr float kNormalize = 1.0f / 32766.0f;

    explicit Heightmap(TerrainData* owner);
    virtual ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    // The fields in file order: "m_Heights" (padded to 4), "m_PrecomputedError",
    // "m_MinMaxPatchHeights", "m_Width", "m_Height", "m_Thickness", "m_Levels", "m_Scale".
    // Reading checks the result (`IsValid`).
    void Transfer(::Transfer& transfer);

    // Replaces the whole heightmap (the writers and tests build theirs with it); checks it.
    void Assign(int width, int height, int levels, std::vector<int16_t> heights, std::vector<float> errors,
                std::vector<float> minMax, const Vector3f& scale, float thickness);

    // Whether the arrays agree with the resolution and the levels; when not, the reason.
    bool IsValid() const { return m_Valid; }
    const std::string& GetInvalidReason() const { return m_InvalidReason; }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetLevels() const { return m_Levels; }
    float GetThickness() const { return m_Thickness; }
    const Vector3f& GetScale() const { return m_Scale; }
    const std::vector<int16_t>& GetHeights() const { return m_Heights; }
    // Patches of every level; 0 for a heightmap that is not valid.
    int GetPatchCount() const;

    // World height of a sample, the indices clamped to the grid.
    float SampleHeight(int x, int z) const;
    // World height at a fraction (u, v) of the terrain; cells split along (0, 0)-(1, 1).
    float SampleHeightInterpolated(float u, float v) const;
    Vector3f SampleNormalInterpolated(float u, float v) const;
    // Unit normal of a sample (Sobel filter over its clamped neighbourhood).
    Vector3f ComputeSampleNormal(int x, int z) const;
    Vector3f GetTerrainSize() const;

    static int PatchIndex(int x, int z, int level, int levels);
    int PatchIndex(int x, int z, int level) const { return PatchIndex(x, z, level, m_Levels); }
    // The patch's error (0 outside the patches).
    float PatchError(int x, int z, int level) const;
    // The patch's box in terrain space (y extent at least 0.0001); the zero box outside.
    AABB PatchBounds(int x, int z, int level) const;
    AABB TerrainBounds() const { return PatchBounds(0, 0, m_Levels); }
    // h rows (along z) of w values, sample / 32766, indices limited to the array. The caller
    // checks the rectangle.
    void CopyNormalizedHeights(int xBase, int zBase, int width, int height, float* out) const;
    // The 289 vertices of one patch into three strided streams (vertex (i, j) is element
    // i * 17 + j); nothing for a heightmap that is not valid.
    void FillPatchMesh(uint8_t* positions, int positionStride, uint8_t* normals, int normalStride, uint8_t* uvs,
                       int uvStride, int patchX, int patchZ, int level) const;

    // The physics height field (the physics module's handle), made on first request; null
    // without a physics module or for a heightmap that is not valid.
    void* GetPhysicsShape();
    void RecreatePhysicsShape();
    // Recreates the height field, then tells every linked collider to rebuild its shape.
    void RefreshPhysics();
    void LinkCollider(HeightmapColliderNode& node);

private:
    void Validate();
    void ReleasePhysicsShape();
    int RawAt(int x, int z) const { return m_Heights[size_t(x) * size_t(m_Height) + size_t(z)]; }

    TerrainData* m_Owner;
    std::vector<int16_t> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    HeightmapColliderNode m_Colliders;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Levels = 0;
    float m_Thickness = 1.0f;
    Vector3f m_Scale{1.0f, 1.0f, 1.0f};
    void* m_PhysicsShape = nullptr;
    bool m_Valid = false;
    std::string m_InvalidReason;
};
} // namespace Nuvra
