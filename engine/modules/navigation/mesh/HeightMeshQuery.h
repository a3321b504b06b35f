// `HeightMeshQuery`: the exact height of the walkable surface under a point, from the height
// meshes baked with each navigation asset (triangle soups with their own bounding-volume trees)
// and from the terrains the asset lists. The navigation manager registers each loaded asset's
// lists under the asset's handle; the asset owns the lists and they must outlive the
// registration. Sources change on the main thread only; `SnapHeight` only reads and may run on
// the crowd's jobs between changes.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Vector3f.h"

#include <cstddef>
#include <cstdint>

// A node of a height mesh's tree: i is the first triangle of a leaf (i >= 0, n triangles) or
// minus the escape distance of an internal node. Nodes are in depth-first order.
struct HeightMeshBVNode
{
    Vector3f min;
    Vector3f max;
    int32_t i;
    int32_t n;
};

struct HeightMeshData
{
    DynamicArray<Vector3f> m_Vertices;
    DynamicArray<int32_t> m_Indices; // three per triangle
    AABB m_Bounds;
    DynamicArray<HeightMeshBVNode> m_Nodes;
};

// A terrain the asset lists: its placement and the instance ID of its terrain data.
struct HeightmapData
{
    Vector3f position;
    int32_t terrainData;
};

class HeightMeshQuery
{
public:
    HeightMeshQuery();
    virtual ~HeightMeshQuery();

    void Setup(float verticalOffset, float tolerance);
    void AddSources(int32_t handle, const HeightMeshData* meshes, size_t meshCount, const HeightmapData* terrains,
                    size_t terrainCount);
    void RemoveSources(int32_t handle);
    // Replaces the position's height by the surface height under it, or returns false and leaves
    // it unchanged.
    bool SnapHeight(Vector3f& position) const;

    bool MeshHeightBelow(const Vector3f& q, float& outHeight) const;
    bool TerrainHeightBelow(const Vector3f& q, float& outHeight) const;

    float GetVerticalOffset() const { return m_VerticalOffset; }
    float GetTolerance() const { return m_Tolerance; }
    size_t GetSourceCount() const { return m_Sources.size(); }

private:
    struct Source
    {
        int32_t handle;
        const HeightMeshData* meshes;
        size_t meshCount;
        const HeightmapData* terrains;
        size_t terrainCount;
    };
    DynamicArray<Source> m_Sources; // ascending handles
    float m_VerticalOffset;
    float m_Tolerance;
};
