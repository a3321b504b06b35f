// `ITerrainManager`: the interface through which the rest of the engine reaches the terrain
// module: navigation asks for terrain heights, camera culling has the terrains culled and their
// patches queued for a camera and takes their trees' nodes and LOD tables, and the lightmap settings renumber the terrains' lightmap indices
// when scenes' lightmaps are appended or removed; realtime GI draws the terrains' albedo. The terrain module installs its one
// implementation at start-up (`SetITerrainManager`) and clears it at shutdown; null means no
// terrain module, and then no terrain is drawn and no terrain height is found. Main thread
// (`TerrainHeightAt` also on navigation jobs: the answer only reads terrain data).
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Vector3f.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Mesh;
struct AABB;
struct LODCameraParameters;
struct LODDataArray;
struct SceneNode;
namespace Nuvra
{
class Camera;
class Material;
class Object;

// A user of a heightmap's physics height field (a terrain collider): linked into the heightmap's
// list by its owner, told to rebuild its shape when the field is recreated. A heightmap that goes
// away first clears the links of the nodes still in its list.
struct HeightmapColliderNode
{
    HeightmapColliderNode* previous = nullptr;
    HeightmapColliderNode* next = nullptr;
    void* owner = nullptr;
    void (*recreateShape)(void* owner) = nullptr;
    bool IsLinked() const { return next != nullptr; }
    void Unlink();
};
} // namespace Nuvra
struct Vector4f;

// A tree instance as the terrain collider reads it: position normalised to [0, 1] on each axis of
// the terrain, width and height scale, prototype index.
struct TerrainTreeView
{
    Vector3f position;
    float widthScale;
    float heightScale;
    int32_t prototype;
};

class ITerrainManager
{
public:
    virtual ~ITerrainManager() = default;
    // False when `terrainData` is null or not terrain data, or `point` lies outside its
    // horizontal extent; else the height of the surface of that terrain placed at `position`.
    virtual bool TerrainHeightAt(const Nuvra::Object* terrainData, const Vector3f& position, const Vector3f& point,
                                 float& outHeight) = 0;
    // Chooses and queues the patches of every listed terrain on a layer of `cullingMask` for the
    // camera (called before the camera culls the scene, with a non-zero mask).
    virtual void CullAllTerrains(Nuvra::Camera& camera, uint32_t cullingMask)
    {
        (void)camera;
        (void)cullingMask;
    }
    // After `CullAllTerrains`: appends the culling nodes and world boxes of the trees the terrains
    // draw for the camera.
    virtual void CollectTreeRenderNodes(Nuvra::Camera& /*camera*/, DynamicArray<SceneNode>& /*nodes*/,
                                        DynamicArray<AABB>& /*bounds*/)
    {
    }
    // Fills, for the camera, the LOD tables of the trees' LOD groups at their table indices
    // (`tables` already holds every table index handed out).
    virtual void CollectTreeLODGroups(const Nuvra::Camera* /*camera*/, const LODCameraParameters& /*parameters*/,
                                      float /*deltaTime*/, DynamicArray<LODDataArray>& /*tables*/)
    {
    }
    // The terrains among a loaded scene's objects get their indices moved behind the lightmaps
    // already present (65534 and 65535 stay).
    virtual void OffsetLightmapIndices(const int32_t* objects, size_t count, int32_t bakedOffset, int32_t realtimeOffset)
    {
        (void)objects;
        (void)count;
        (void)bakedOffset;
        (void)realtimeOffset;
    }
    // Every listed terrain's indices at or above a threshold move by a delta (threshold in the low
    // 32 bits, delta in the high 32 bits, per kind), when a scene's lightmaps are removed.
    virtual void ShiftLightmapIndices(int64_t baked, int64_t realtime)
    {
        (void)baked;
        (void)realtime;
    }
    // For realtime GI's albedo of an object that is a terrain: the material its renderer uses for
    // GI (the base-map material), the quad mesh covering the terrain in GI lightmap space and the
    // realtime lightmap scale-offset of the terrain's chunk; none (false) for any other object.
    virtual Nuvra::Material* GetTerrainGIMaterial(Nuvra::Object& terrain)
    {
        (void)terrain;
        return nullptr;
    }
    virtual Mesh* GetTerrainGIMesh(Nuvra::Object& terrain)
    {
        (void)terrain;
        return nullptr;
    }
    virtual bool GetTerrainChunkDynamicUVST(const Nuvra::Object& terrain, Vector4f& out)
    {
        (void)terrain;
        (void)out;
        return false;
    }

    // ---- For the terrain collider; `terrainData` null or not terrain data answers nothing ----
    // The kit height field of the terrain data's heightmap (built on first request; null when it
    // cannot be built), with the heightmap's per-sample scale (x between rows, y the full height,
    // z between columns).
    virtual void* GetHeightfield(Nuvra::Object* terrainData, Vector3f& sampleScale)
    {
        (void)terrainData;
        (void)sampleScale;
        return nullptr;
    }
    // Per-sample scale x × (rows − 1), scale y, scale z × (columns − 1); zero without data.
    virtual Vector3f GetHeightmapSize(const Nuvra::Object* terrainData) const
    {
        (void)terrainData;
        return Vector3f(0, 0, 0);
    }
    // Links the node into the heightmap's list of terrain colliders (out of any list it was in).
    virtual void LinkTerrainCollider(Nuvra::Object* terrainData, Nuvra::HeightmapColliderNode& node)
    {
        (void)terrainData;
        (void)node;
    }
    // The tree prototypes' prefab instance IDs and the tree instances.
    virtual void GetTrees(const Nuvra::Object* terrainData, std::vector<int32_t>& prototypePrefabs,
                          std::vector<TerrainTreeView>& instances) const
    {
        (void)terrainData;
        prototypePrefabs.clear();
        instances.clear();
    }
};

ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* manager);
