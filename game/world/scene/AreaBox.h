// AreaBox: the component of one map area, a rectangle on the ground between two corners (in
// thousandths of a unit). Awake adds its box collider, a trigger. SetBox puts the component
// half-way between the corners on the ground and sizes the box to whole units (the corner
// differences divided by 1000 toward zero), height 1; the corners may come in either order.
// Corners whose difference is larger than 65535 whole units change nothing and are logged. The
// area's two states: 0 shown (the object active), 1 hidden (inactive); another state changes
// nothing. SetTriggerScript (script id): without a trigger, the scene trigger of the script
// (its kind from the script) is attached, facing 2 and targeting the area's id, and kept when
// it is an EnterTrigger; with one, an id above 0 becomes its script (0 or below: unchanged).
// Apply (an area update): SetBox, SetState, then SetTriggerScript (the update's interaction id).
// Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class BoxCollider;
}
struct AreaState;
class EnterTrigger;

class AreaBox final : public CachedBehaviour
{
public:
    static constexpr uint8_t kShown = 0;
    static constexpr uint8_t kHidden = 1;
    static constexpr int64_t kLargestSize = 0xFFFF;
    static constexpr uint8_t kTriggerFacing = 2;

    AreaBox() {}

    void Awake();
    // False (nothing changed) for corners too far apart.
    bool SetBox(int32_t ax, int32_t az, int32_t bx, int32_t bz);
    void SetState(uint8_t value);
    void SetTriggerScript(int32_t scriptId);
    void Apply(const AreaState& update);
    void SetAreaId(uint16_t value) { areaId = value; }
    uint16_t GetAreaId() const { return areaId; }
    EnterTrigger* GetTrigger() const { return trigger; }

    uint8_t GetState() const { return state; }
    NuvraEngine::BoxCollider* GetBox() const { return box; }

    static void RegisterClass(Runtime::ClassBuilder<AreaBox>& builder);

private:
    uint8_t state = kShown;
    NuvraEngine::BoxCollider* box = nullptr;
    uint16_t areaId = 0;
    EnterTrigger* trigger = nullptr;
};
