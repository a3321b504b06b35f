/*
 * Holds a terrain's square grid of 16-bit heights with per-patch errors and height ranges, and
 * answers height, normal, bounds and mesh queries from it. Transfer (when reading) and Assign fill
 * the fields and end in Validate, whose m_Valid flag guards most queries: on bad data they return
 * neutral values instead of indexing the arrays. Patches form a quadtree from level 0, the finest,
 * to a single patch at m_Levels, stored level by level. The physics shape is built from the same
 * samples on demand, and RefreshPhysics rebuilds it and then notifies the linked colliders.
 */
#include "engine/modules/terrain/Heightmap.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Interfaces/IPhysics.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/terrain/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Nuvra
{
// The collider list is circular with m_Colliders as its sentinel, so an empty list points to
// itself and linking needs no null tests. The links hold the sentinel's address, so a memberwise
// copy of the object would point into the original.
Heightmap::Heightmap(TerrainData* owner) : m_Owner(owner)
{
    m_Colliders.previous = m_Colliders.next = &m_Colliders;
}

Heightmap::~Heightmap()
{
    // Colliders still linked are detached: their links cleared, the list emptied.
    HeightmapColliderNode* node = m_Colliders.next;
    while (node != &m_Colliders)
    {
        // Read before the links are cleared, or the walk would lose the rest of the list.
        HeightmapColliderNode* next = node->next;
        node->previous = node->next = nullptr;
        node = next;
    }
    m_Colliders.previous = m_Colliders.next = &m_Colliders;
    ReleasePhysicsShape();
}

// The order of the calls is the layout of the record, for reading and writing alike.
void Heightmap::Transfer(::Transfer& transfer)
{
    TransferArrayField(transfer, "m_Heights", m_Heights);
    // The heights take 2 bytes each and can end off a 4-byte boundary: 513 x 513 samples are
    // 526338 bytes. The padding keeps the fields that follow aligned.
    transfer.Align();
    TransferArrayField(transfer, "m_PrecomputedError", m_PrecomputedError);
    TransferArrayField(transfer, "m_MinMaxPatchHeights", m_MinMaxPatchHeights);
    TransferField(transfer, "m_Width", m_Width);
    TransferField(transfer, "m_Height", m_Height);
    TransferField(transfer, "m_Thickness", m_Thickness);
    TransferField(transfer, "m_Levels", m_Levels);
    TransferVector3f(transfer, "m_Scale", m_Scale, 0x200000);
    if (transfer.IsReading())
        Validate();
}

// Stores the arrays even if they do not fit together; Validate then marks the map invalid. An
// existing physics shape is left alone, so RefreshPhysics has to follow for colliders to see the
// new heights.
void Heightmap::Assign(int width, int height, int levels, std::vector<int16_t> heights, std::vector<float> errors,
                       std::vector<float> minMax, const Vector3f& scale, float thickness)
{
    m_Width = width;
    m_Height = height;
    m_Levels = levels;
    m_Heights = std::move(heights);
    m_PrecomputedError = std::move(errors);
    m_MinMaxPatchHeights = std::move(minMax);
    m_Scale = scale;
    m_Thickness = thickness;
    Validate();
}

// Starts from invalid, so each early return leaves the flag false with the reason set. The order
// matters: the level range is checked before it is used in a shift, and the resolution before it
// sizes the arrays.
void Heightmap::Validate()
{
    m_Valid = false;
    if (m_Levels < 0 || m_Levels > kMaxLevels)
    {
        m_InvalidReason = Format("levels %d outside 0 to %d", m_Levels, kMaxLevels);
        return;
    }
    const int resolution = kPatchSize * (1 << m_Levels) + 1;
    if (m_Width != resolution || m_Height != resolution)
    {
        m_InvalidReason =
            Format("resolution %d x %d is not %d x %d for %d levels", m_Width, m_Height, resolution, resolution, m_Levels);
        return;
    }
    const size_t samples = size_t(resolution) * size_t(resolution);
    if (m_Heights.size() != samples)
    {
        m_InvalidReason = Format("%zu height samples, expected %zu", m_Heights.size(), samples);
        return;
    }
    // The single patch of the top level has the last index, so that index plus one is the patch
    // total. Two levels give 16 + 4 + 1 = 21 patches and 42 minimum and maximum values.
    const size_t patches = size_t(PatchIndex(0, 0, m_Levels, m_Levels)) + 1;
    if (m_PrecomputedError.size() != patches || m_MinMaxPatchHeights.size() != 2 * patches)
    {
        m_InvalidReason = Format("%zu patch errors and %zu patch heights, expected %zu and %zu",
                                 m_PrecomputedError.size(), m_MinMaxPatchHeights.size(), patches, 2 * patches);
        return;
    }
    if (!std::isfinite(m_Scale.x) || !std::isfinite(m_Scale.y) || !std::isfinite(m_Scale.z))
    {
        m_InvalidReason = "the scale is not finite";
        return;
    }
    m_InvalidReason.clear();
    m_Valid = true;
}

int Heightmap::GetPatchCount() const
{
    return m_Valid ? PatchIndex(0, 0, m_Levels, m_Levels) + 1 : 0;
}

// Numbers patches row by row within a level, after those of all finer levels. With levels 2, patch
// (1, 1) of level 1 is 1 + (1 << 1) = 3 within its level, plus the 16 patches of level 0, so 19.
// Coordinates are not checked here.
int Heightmap::PatchIndex(int x, int z, int level, int levels)
{
    int index = x + (z << (levels - level));
    for (int i = 0; i < level; ++i)
        index += 1 << (2 * (levels - i));
    return index;
}

// Raw 32766 stands for the full height m_Scale.y, so raw 16383 at a scale of 600 gives 300.
// Coordinates outside the grid take the nearest border sample, which lets the normal and
// interpolation code ask for neighbours without tests.
float Heightmap::SampleHeight(int x, int z) const
{
    if (!m_Valid)
        return 0.0f;
    x = std::clamp(x, 0, m_Width - 1);
    z = std::clamp(z, 0, m_Height - 1);
    return float(RawAt(x, z)) * (m_Scale.y / 32766.0f);
}

float Heightmap::SampleHeightInterpolated(float u, float v) const
{
    if (!m_Valid)
        return 0.0f;
    const float fx = u * float(m_Width - 1), fz = v * float(m_Height - 1);
    // Out-of-range fractions clamp like the indices do (a truncation of a huge value is not).
    const int ix = int(std::clamp(fx, -1.0f, float(m_Width)));
    const int iz = int(std::clamp(fz, -1.0f, float(m_Height)));
    const float tx = fx - float(ix), tz = fz - float(iz);
    const float h00 = SampleHeight(ix, iz);
    const float h11 = SampleHeight(ix + 1, iz + 1);
    // Each cell is two flat triangles split along the diagonal from (0, 0) to (1, 1), and tx > tz
    // picks the one with corner h10. With h00 = 0, h10 = 4, h11 = 10, tx = 0.75 and tz = 0.25 the
    // height is 0 + 3 + 1.5 = 4.5. On the diagonal both formulas agree, so there is no step.
    if (tx > tz)
    {
        const float h10 = SampleHeight(ix + 1, iz);
        return h00 + tx * (h10 - h00) + tz * (h11 - h10);
    }
    const float h01 = SampleHeight(ix, iz + 1);
    return h00 + tx * (h11 - h01) + tz * (h01 - h00);
}

// Sums height differences over the 3 x 3 neighbourhood with weights 1, 2, 1. The weights add up to
// 4 and the samples lie two spacings apart, so dX is 8 times the slope, hence the 8 as the up part
// and 64 in the length. A slope of 1 along x gives (-8, 8, 0) / sqrt(128), about (-0.707, 0.707,
// 0). The length is at least 8, so the division cannot be by zero.
Vector3f Heightmap::ComputeSampleNormal(int x, int z) const
{
    auto s = [&](int a, int b) { return SampleHeight(a, b); };
    const float dX = (s(x + 1, z - 1) + 2 * s(x + 1, z) + s(x + 1, z + 1) - s(x - 1, z - 1) - 2 * s(x - 1, z) -
                      s(x - 1, z + 1)) /
                     m_Scale.x;
    const float dZ = (s(x - 1, z + 1) + 2 * s(x, z + 1) + s(x + 1, z + 1) - s(x - 1, z - 1) - 2 * s(x, z - 1) -
                      s(x + 1, z - 1)) /
                     m_Scale.z;
    const float length = std::sqrt(dX * dX + 64.0f + dZ * dZ);
    return Vector3f(-dX / length, 8.0f / length, -dZ / length);
}

Vector3f Heightmap::SampleNormalInterpolated(float u, float v) const
{
    if (!m_Valid)
        return Vector3f(0, 1, 0);
    const float fx = u * float(m_Width - 1), fz = v * float(m_Height - 1);
    const int ix = int(std::clamp(fx, -1.0f, float(m_Width)));
    const int iz = int(std::clamp(fz, -1.0f, float(m_Height)));
    const float tx = fx - float(ix), tz = fz - float(iz);
    const Vector3f n00 = ComputeSampleNormal(ix, iz), n10 = ComputeSampleNormal(ix + 1, iz);
    const Vector3f n01 = ComputeSampleNormal(ix, iz + 1), n11 = ComputeSampleNormal(ix + 1, iz + 1);
    // Normals are blended bilinearly over all four corners, unlike the heights, which follow the
    // triangles. A blend of unit vectors is shorter than 1 when they differ, so it is normalised
    // again.
    const Vector3f blend = (1 - tz) * ((1 - tx) * n00 + tx * n10) + tz * ((1 - tx) * n01 + tx * n11);
    const float length = std::sqrt(blend.x * blend.x + blend.y * blend.y + blend.z * blend.z);
    if (length == 0.0f)
        return Vector3f(0, 0, 0);
    return Vector3f(blend.x / length, blend.y / length, blend.z / length);
}

// A side of n samples has n - 1 spacings: 513 samples at a spacing of 2 cover 1024 units. The
// height is m_Scale.y itself.
Vector3f Heightmap::GetTerrainSize() const
{
    return Vector3f(float(m_Width - 1) * m_Scale.x, m_Scale.y, float(m_Height - 1) * m_Scale.z);
}

float Heightmap::PatchError(int x, int z, int level) const
{
    if (!m_Valid || level < 0 || level > m_Levels)
        return 0.0f;
    const int side = 1 << (m_Levels - level);
    // Needed besides the level test, because PatchIndex would turn an x equal to side into the
    // first patch of the next row.
    if (x < 0 || z < 0 || x >= side || z >= side)
        return 0.0f;
    return m_PrecomputedError[size_t(PatchIndex(x, z, level))];
}

AABB Heightmap::PatchBounds(int x, int z, int level) const
{
    if (!m_Valid || level < 0 || level > m_Levels)
        return AABB();
    const int side = 1 << (m_Levels - level);
    if (x < 0 || z < 0 || x >= side || z >= side)
        return AABB();
    const size_t i = size_t(PatchIndex(x, z, level));
    // The ranges are stored as minimum and maximum pairs in fractions of m_Scale.y, two floats per
    // patch index.
    const float lo = m_MinMaxPatchHeights[2 * i] * m_Scale.y;
    const float hi = m_MinMaxPatchHeights[2 * i + 1] * m_Scale.y;
    const float span = float(kPatchSize * (1 << level));
    const float x0 = float(x) * span * m_Scale.x, x1 = float(x + 1) * span * m_Scale.x;
    const float z0 = float(z) * span * m_Scale.z, z1 = float(z + 1) * span * m_Scale.z;
    Vector3f extent((x1 - x0) * 0.5f, (hi - lo) * 0.5f, (z1 - z0) * 0.5f);
    // A flat patch would have a box without thickness, so the half height is kept at 0.0001 or
    // more.
    if (extent.y < 0.0001f)
        extent.y = 0.0001f;
    return AABB(Vector3f((x0 + x1) * 0.5f, (lo + hi) * 0.5f, (z0 + z1) * 0.5f), extent);
}

// Works from the sample array alone and does not ask for m_Valid; an empty array fills the output
// with 0. The caller provides room for width * height floats, written with x running fastest.
void Heightmap::CopyNormalizedHeights(int xBase, int zBase, int width, int height, float* out) const
{
    if (m_Heights.empty())
    {
        std::fill(out, out + size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 0.0f);
        return;
    }
    const int64_t last = int64_t(m_Heights.size()) - 1;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
        {
            // Samples are stored with z running fastest, the other way round from the output. The
            // 64-bit sum avoids overflow for large bases, and the clamp on the flat index keeps
            // the read inside the array.
            const int64_t index =
                std::clamp<int64_t>((int64_t(xBase) + i) * int64_t(m_Height) + (int64_t(zBase) + j), 0, last);
            out[size_t(j) * size_t(width) + size_t(i)] = float(m_Heights[size_t(index)]) * kNormalize;
        }
}

// Writes 17 x 17 vertices through three separate strides, so the attributes may be interleaved in
// one buffer or kept apart. An invalid map or level leaves the buffers untouched.
void Heightmap::FillPatchMesh(uint8_t* positions, int positionStride, uint8_t* normals, int normalStride,
                              uint8_t* uvs, int uvStride, int patchX, int patchZ, int level) const
{
    if (!m_Valid || level < 0 || level > m_Levels)
        return;
    // A patch has the same vertex count at every level and takes every 2^level-th sample, so level
    // 2 uses samples four apart.
    const int step = 1 << level;
    const float heightScale = m_Scale.y / 32766.0f;
    const float uScale = 1.0f / float(m_Width - 1), vScale = 1.0f / float(m_Height - 1);
    for (int i = 0; i <= kPatchSize; ++i)
    {
        const int sx = std::min((kPatchSize * patchX + i) * step, m_Width - 1);
        for (int j = 0; j <= kPatchSize; ++j)
        {
            const int sz = std::min((kPatchSize * patchZ + j) * step, m_Height - 1);
            const size_t element = size_t(i) * 17 + size_t(j);
            const float position[3] = {float(sx) * m_Scale.x, float(RawAt(sx, sz)) * heightScale,
                                       float(sz) * m_Scale.z};
            std::memcpy(positions + element * size_t(positionStride), position, sizeof(position));
            const float uv[2] = {float(sx) * uScale, float(sz) * vScale};
            std::memcpy(uvs + element * size_t(uvStride), uv, sizeof(uv));
            // Taken from the direct neighbours of the sample, not from neighbours step apart, so a
            // grid point has the same normal at every level.
            const Vector3f n = ComputeSampleNormal(sx, sz);
            const float normal[3] = {n.x, n.y, n.z};
            std::memcpy(normals + element * size_t(normalStride), normal, sizeof(normal));
        }
    }
}

// Built on first request. The result is still null when there is no physics interface, the map is
// invalid or the build fails, and the next call then tries again.
void* Heightmap::GetPhysicsShape()
{
    if (m_PhysicsShape == nullptr)
        RecreatePhysicsShape();
    return m_PhysicsShape;
}

void Heightmap::ReleasePhysicsShape()
{
    if (m_PhysicsShape == nullptr)
        return;
    if (IPhysics* physics = GetIPhysics())
        physics->ReleaseHeightField(m_PhysicsShape);
    m_PhysicsShape = nullptr;
}

// Without a physics interface the current shape is left as it is. Otherwise it is released first,
// so an invalid map or a failed allocation ends with no shape rather than an outdated one.
void Heightmap::RecreatePhysicsShape()
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    ReleasePhysicsShape();
    if (!m_Valid)
        return;
    const size_t count = size_t(m_Width) * size_t(m_Height);
    auto* samples = static_cast<uint32_t*>(AllocateMemory(count * 4, 16, kMemTerrainPhysics));
    if (samples == nullptr)
    {
        NUVRA_ERROR_OBJ(Format("Insufficient memory for allocating terrain physics data of %lld bytes",
                               static_cast<long long>(count * 4))
                            .c_str(),
                        m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
        return;
    }
    // The raw height in the low half, then material 0 with the tessellation bit, then 0.
    for (size_t i = 0; i < count; ++i)
        samples[i] = uint32_t(uint16_t(m_Heights[i])) | (0x80u << 16);
    HeightFieldDescription description;
    // Rows run along x because the samples are stored with z running fastest.
    description.rows = uint32_t(m_Width);
    description.columns = uint32_t(m_Height);
    description.format = 0;
    description.samples = samples;
    description.stride = 4;
    description.thickness = -m_Thickness;
    description.convexEdgeThreshold = 4;
    description.flags = 0;
    m_PhysicsShape = physics->CreateHeightField(description);
    // The sample buffer lives only for the create call and is freed under the label it was
    // allocated with.
    FreeMemory(samples, kMemTerrainPhysics);
}

// The shape is rebuilt before the callbacks run, so a collider that asks for it gets the new one.
void Heightmap::RefreshPhysics()
{
    RecreatePhysicsShape();
    for (HeightmapColliderNode* node = m_Colliders.next; node != &m_Colliders;)
    {
        // Saved before the callback, which may unlink its own node. The saved node must still be
        // in the list afterwards, so a callback must not remove its successor.
        HeightmapColliderNode* next = node->next;
        if (node->recreateShape != nullptr)
            node->recreateShape(node->owner);
        node = next;
    }
}

// Unlinks first so that a node never sits in two lists, then appends it before the sentinel, which
// makes RefreshPhysics notify colliders in the order they were linked.
void Heightmap::LinkCollider(HeightmapColliderNode& node)
{
    node.Unlink();
    node.previous = m_Colliders.previous;
    node.next = &m_Colliders;
    m_Colliders.previous->next = &node;
    m_Colliders.previous = &node;
}
} // namespace Nuvra
