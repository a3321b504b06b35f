// AreaBox: the component of one map area, a rectangle on the ground between two corners (in
// thousandths of a unit). Awake adds its box collider, a trigger. SetBox puts the component
// half-way between the corners on the ground and sizes the box to whole units (the corner
// differences divided by 1000 toward zero), height 1; the corners may come in either order.
// Corners whose difference is larger than 65535 whole units change nothing and are logged. The
// area's two states: 0 shown (the object active), 1 hidden (inactive); another state changes
// nothing. Apply (an area update): SetBox, then SetState. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class BoxCollider;
}
struct AreaState;

class AreaBox final : public CachedBehaviour
{
public:
    static constexpr uint8_t kShown = 0;
    static constexpr uint8_t kHidden = 1;
    static constexpr int64_t kLargestSize = 0xFFFF;

    AreaBox() {}

    void Awake();
    // False (nothing changed) for corners too far apart.
    bool SetBox(int32_t ax, int32_t az, int32_t bx, int32_t bz);
    void SetState(uint8_t value);
    void Apply(const AreaState& update);

    uint8_t GetState() const { return state; }
    NuvraEngine::BoxCollider* GetBox() const { return box; }

    static void RegisterClass(Runtime::ClassBuilder<AreaBox>& builder);

private:
    uint8_t state = kShown;
    NuvraEngine::BoxCollider* box = nullptr;
};
