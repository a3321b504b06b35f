/*
 * Puts a pooled indicator on a formation slot and hands it back to the window that Attach was
 * given. The owner links the two ends: Attach sets it, and Stop or the return to the pool clears
 * it.
 */
#include "game/features/battle/views/SlotIndicator.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/battle/views/BattleWindow.h"

void SlotIndicator::Attach(NuvraEngine::Transform* slot, BattleWindow* window)
{
    owner = window;
    NuvraEngine::Transform* transform = get_transform();
    // False keeps the local values, which may stem from an earlier slot, so position and scale are
    // reset next.
    transform->SetParent(slot, false);
    transform->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
    transform->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
    get_gameObject()->SetActive(true);
}

void SlotIndicator::Stop()
{
    // Given back once: the window forgets it, and a second stop finds no owner.
    BattleWindow* window = owner;
    owner = nullptr;
    if (NuvraEngine::Object::op_Implicit(window))
        window->RemoveSlotIndicator(this);
}

void SlotIndicator::RegisterClass(Runtime::ClassBuilder<SlotIndicator>& builder)
{
    builder.Field("owner", &SlotIndicator::owner);
}
