// The templates the world-cell streamer builds its cells' pieces from, and the pool of shared
// records the world code hands to the generic code.
//
// WorldCellBox: a box collider piece. Create makes an inactive object "CellBox" with the
// component and a BoxCollider (kept in the component), marked to survive scene loads. Reset puts
// it back to local position (1, 1, 1), no rotation, scale (1, 1, 1), tag "CellMesh", layer 0;
// Setup (ground flag, local position, Euler angles, scale) sets the local transform and, for
// ground, the ground tag ("Ground", the one the ground probes look for) and layer 30; SetPosition
// sets the world position.
//
// WorldCellFx: an effect piece. Create makes an inactive object "CellFx" with the component,
// marked to survive scene loads. Play (name, position, Euler angles, scale) resets the local
// transform (origin, no rotation, scale 1), reads the effect id from the name after kFxPrefix
// ("CellFx_" then a decimal 16-bit number; anything else plays nothing) and starts scene effect
// kind 1 of that id under the object, looping, placed locally at the given offsets, keeping its
// handle; Reset stops that effect and resets the local transform.
//
// WorldCellMesh: a cell's mesh piece. Create makes an inactive object "CellMesh" with the
// component, a MeshFilter and a MeshRenderer (both kept), marked to survive scene loads.
// SetMesh (mesh, material, no-shadow flag) sets the shared mesh and material, with shadow casting
// off when the flag is set. The streamer fills its overlay and its three lists (sub-meshes, props,
// effects). Reset destroys a BoxCollider and a WorldCellTrigger it carries, puts the mesh tag
// back, clears the mesh, the material, the overlay and the lists, turns shadow casting on and
// puts it at the world origin.
//
// WorldCellTrigger: the trigger of a streamed cell (its id row x 100 + column, as the streamer
// numbers cells). Setup gives the object the ground tag and a trigger BoxCollider of 45 x 45 x 45
// at its centre. Only colliders with the player-collider tag (kPlayerColliderTag) count: entering
// another cell than the streamer's current one makes the current one the previous and this one the
// current (WorldCellMgr::EnterCell); leaving the previous cell keeps the current one, leaving
// another makes the previous one current again (WorldCellMgr::LeaveCell).
//
// SharedRecordPool: one pool of moved-actor records (32 made room for, at most 64 kept, no
// actions) for the whole process. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class BoxCollider;
class Collider;
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace NuvraEngine

class PlayerMovedRecord;
namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System
template <class T>
class ObjectPool;

class WorldCellBox final : public CachedBehaviour
{
public:
    static constexpr char kObjectName[] = "CellBox";
    static constexpr char kMeshTag[] = "CellMesh";
    static constexpr int32_t kGroundLayer = 30;

    WorldCellBox() {}

    static NuvraEngine::GameObject* Create();
    void SetPosition(float x, float y, float z);
    void Reset();
    void Setup(bool ground, float px, float py, float pz, float ex, float ey, float ez, float sx, float sy, float sz);
    // Kept for the streamer's calls; does nothing.
    void Refresh() {}
    NuvraEngine::BoxCollider* GetCollider() const { return boxCollider; }

    static void RegisterClass(Runtime::ClassBuilder<WorldCellBox>& builder);

private:
    NuvraEngine::BoxCollider* boxCollider = nullptr;
};

class FxHandle;

class WorldCellFx final : public CachedBehaviour
{
public:
    static constexpr char kObjectName[] = "CellFx";
    static constexpr char kFxPrefix[] = "CellFx_";
    static constexpr int32_t kEffectKind = 1;

    WorldCellFx() {}

    static NuvraEngine::GameObject* Create();
    // False when the name names no effect.
    bool Play(System::String* name, float px, float py, float pz, float ex, float ey, float ez, float sx, float sy, float sz);
    void Reset();
    // Kept for the streamer's calls; does nothing.
    void Refresh() {}
    FxHandle* GetEffect() const { return effect; }
    // The id after the prefix, or -1 (a name without it, digits missing or a value above 65535).
    static int32_t ParseEffectId(System::String* name);

    static void RegisterClass(Runtime::ClassBuilder<WorldCellFx>& builder);

private:
    void ResetTransform();

    FxHandle* effect = nullptr;
};

class WorldCellMesh final : public CachedBehaviour
{
public:
    static constexpr char kObjectName[] = "CellMesh";

    WorldCellMesh() {}

    static NuvraEngine::GameObject* Create();
    void SetMesh(NuvraEngine::Mesh* mesh, NuvraEngine::Material* material, bool noShadow);
    void Reset();
    // Kept for the streamer's calls; does nothing.
    void Refresh() {}

    NuvraEngine::MeshFilter* GetMeshFilter() const { return meshFilter; }
    NuvraEngine::MeshRenderer* GetMeshRenderer() const { return meshRenderer; }
    WorldCellMesh* GetOverlay() const { return overlay; }
    void SetOverlay(WorldCellMesh* value) { overlay = value; }
    // Made on first use.
    System::Collections::Generic::List<WorldCellMesh*>* GetSubObjects();
    System::Collections::Generic::List<WorldCellBox*>* GetProps();
    System::Collections::Generic::List<WorldCellFx*>* GetEffects();

    static void RegisterClass(Runtime::ClassBuilder<WorldCellMesh>& builder);

private:
    void FindParts();

    NuvraEngine::MeshFilter* meshFilter = nullptr;
    NuvraEngine::MeshRenderer* meshRenderer = nullptr;
    WorldCellMesh* overlay = nullptr;
    System::Collections::Generic::List<WorldCellMesh*>* subObjects = nullptr;
    System::Collections::Generic::List<WorldCellBox*>* props = nullptr;
    System::Collections::Generic::List<WorldCellFx*>* effects = nullptr;
};

class WorldCellTrigger final : public CachedBehaviour
{
public:
    static constexpr char kPlayerColliderTag[] = "Player";
    static constexpr float kCellSize = 45.0f;

    WorldCellTrigger() {}

    uint16_t GetCellId() const { return cellId; }
    void SetCellId(uint16_t value) { cellId = value; }
    void Setup();
    void OnTriggerEnter(NuvraEngine::Collider* other);
    void OnTriggerExit(NuvraEngine::Collider* other);

    static void RegisterClass(Runtime::ClassBuilder<WorldCellTrigger>& builder);

private:
    static bool IsPlayerCollider(NuvraEngine::Collider* other);

    uint16_t cellId = 0;
};

class SharedRecordPool
{
public:
    static constexpr int32_t kCapacity = 32;
    static constexpr int32_t kLimit = 64;

    static ObjectPool<PlayerMovedRecord>& Get();
};
