// BattleGroundLoadRoutine: the routine of BattleGroundEffects::LoadRoutine, states 0..4:
// - 0: a loaded ground only puts the scenery root back at local zero and ends. Else the ground
//   root is made ("BattleGround") under the battle manager when missing; without slot anchors
//   the ground prefab ("battle_ground") is loaded through the start sequence's prefab service
//   (state 1); with them, the common tail.
// - 1: the prefab's instance, named "Ground", goes under the root and gives the anchors (the
//   component added when missing); then the common tail: the root at the manager's arena
//   origin, the scenery root ("Scenery") made under it at local zero when missing, and effect
//   (2, 4036) preloaded (state 2).
// - 2: effect (2, 4037) preloaded. 3: loaded set; one frame. 4: the end.
// A prefab that does not load (or no prefab service) leaves the ground without anchors, logged
// once. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class BattleGroundEffects;
class ObjectHolder;

class BattleGroundLoadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr const char* kPrefabName = "battle_ground";
    static constexpr const char* kRootName = "BattleGround";
    static constexpr const char* kGroundName = "Ground";
    static constexpr const char* kSceneryName = "Scenery";
    static constexpr uint16_t kMarkerEffects[2] = {4036, 4037};

    BattleGroundLoadRoutine() {}
    explicit BattleGroundLoadRoutine(BattleGroundEffects* owner) : ground(owner) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}

    static void RegisterClass(Runtime::ClassBuilder<BattleGroundLoadRoutine>& builder);

private:
    // Root position, scenery root, first marker preload; answers the next state.
    int32_t Tail();
    void Preload(uint16_t id);

    BattleGroundEffects* ground = nullptr;
    ObjectHolder* holder = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
};
