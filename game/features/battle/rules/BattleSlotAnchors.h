// BattleSlotAnchors: the component on the battle-ground prefab that holds the 18 places units
// stand on, nine a side in a 3 x 3 grid (cell side x 9 + slot). When it starts it collects them
// from the children of its object named "SlotA1" to "SlotA9" (side 0) and "SlotB1" to "SlotB9"
// (side 1); a name that is not there leaves its cell null. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class BattleSlotAnchors final : public CachedBehaviour
{
public:
    static constexpr int32_t kSlotCount = 9;
    static constexpr char kOwnPrefix[] = "SlotA";
    static constexpr char kEnemyPrefix[] = "SlotB";

    BattleSlotAnchors() {}

    void Start() { CollectAnchors(); }
    void CollectAnchors();
    // Destroys the first child's object of the anchor; nothing for a slot above 8 or an anchor
    // without children (or none at all).
    void ClearSlot(int32_t side, int32_t slot);
    // Null before the anchors are collected and for a missing one; IndexOutOfRangeException for a
    // side outside 0..1 or a slot outside 0..8.
    NuvraEngine::GameObject* GetAnchor(int32_t side, int32_t slot) const;

    static void RegisterClass(Runtime::ClassBuilder<BattleSlotAnchors>& builder);

private:
    System::ArrayOf<NuvraEngine::GameObject*>* anchors = nullptr;
};
