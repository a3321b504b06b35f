// MapObject: the component on an interactive object of the map (a chest, a gate, a board) that
// MapObjectMgr spawns: it names and tags its object, turns its model's collider into a trigger
// and tests whether the main actor stands close enough to interact.
// - Init (record, interactable, extra): keeps the map-object type record, the flag and the value;
//   the object gets the interactable tag (the tag of the event scripts' touch check) and the
//   host's display name as its name (kept when the host has none).
// - SetupCollider: the Collider of the host's loaded model object, when there is one, gets
//   kUnitColliderTag and becomes a trigger; the host's controller is switched off with radius
//   kControllerRadius and height kControllerHeight. A model without collider changes nothing.
// - SetVisible: the host's SetVisible.
// - CheckInteraction: false when not interactable; else whether the main actor stands within
//   max(2.5, the host's interaction radius at the object's position + 0.5) of the object.
// - DestroyAll destroys the component itself (end of frame); it runs as well when the host goes
//   back to the spawner's pool, so that a pooled host never carries a map object into its next
//   use.
// Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "game/lib/generic/GameObjectPool.h"
#include "game/world/scene/MapObjectTypeTable.h"

#include <cstdint>

namespace NuvraEngine
{
class Collider;
}
class ModelHost;

class MapObject final : public CachedBehaviour, public ISpawnable
{
public:
    static constexpr char kUnitColliderTag[] = "UnitCollider";
    static constexpr float kLeastRadius = 2.5f;
    static constexpr float kRadiusMargin = 0.5f;
    static constexpr float kControllerRadius = 2.0f;
    static constexpr float kControllerHeight = 1.0f;

    MapObject() {}

    void SetHost(ModelHost* value) { actor = value; }
    ModelHost* GetHost() const { return actor; }
    void Init(const MapObjectTypeRecord& record, bool isInteractable, int32_t value);
    void SetupCollider();
    void SetVisible(bool visible);
    bool CheckInteraction();
    void DestroyAll();

    bool IsInteractable() const { return interactable; }
    int32_t GetExtra() const { return extra; }
    const MapObjectTypeRecord& GetRecord() const { return record; }
    NuvraEngine::Collider* GetCollider() const { return collider; }

    void OnSpawn() override {}
    void OnDespawn() override { DestroyAll(); }

    static void RegisterClass(Runtime::ClassBuilder<MapObject>& builder);

private:
    ModelHost* actor = nullptr;
    bool interactable = false;
    int32_t extra = 0;
    MapObjectTypeRecord record{};
    NuvraEngine::Collider* collider = nullptr;
};
