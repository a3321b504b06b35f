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
// SharedRecordPool: one pool of moved-actor records (32 made room for, at most 64 kept, no
// actions) for the whole process. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class BoxCollider;
class GameObject;
} // namespace NuvraEngine

class PlayerMovedRecord;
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

class SharedRecordPool
{
public:
    static constexpr int32_t kCapacity = 32;
    static constexpr int32_t kLimit = 64;

    static ObjectPool<PlayerMovedRecord>& Get();
};
