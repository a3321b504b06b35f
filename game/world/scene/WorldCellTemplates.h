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
namespace System
{
class String;
}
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

class SharedRecordPool
{
public:
    static constexpr int32_t kCapacity = 32;
    static constexpr int32_t kLimit = 64;

    static ObjectPool<PlayerMovedRecord>& Get();
};
