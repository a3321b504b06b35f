// SlotIndicator: the mark the battle leaves on a formation slot (a unit of a kind that leaves one
// fell or left there). Attach parents it under the slot's transform at the slot's origin and
// shows it; Stop ends it: the battle window that handed it out takes it back to its pool
// (BattleWindow::RemoveSlotIndicator). A component on the indicator's prefab, pooled by the
// battle window; main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "game/lib/generic/GameObjectPool.h"

namespace NuvraEngine
{
class Transform;
}
class BattleWindow;

class SlotIndicator final : public CachedBehaviour, public ISpawnable
{
public:
    SlotIndicator() {}

    void Attach(NuvraEngine::Transform* slot, BattleWindow* window);
    void Stop();
    BattleWindow* GetOwner() const { return owner; }

    void OnSpawn() override {}
    void OnDespawn() override { owner = nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<SlotIndicator>& builder);

private:
    BattleWindow* owner = nullptr;
};
