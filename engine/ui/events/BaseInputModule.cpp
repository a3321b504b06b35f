/*
 * Supplies what concrete input modules share: reusable event data, the choice of a raycast hit,
 * the move direction and the hover bookkeeping. OnEnable fetches the event system from the
 * module's own object, and the two data getters pass that pointer on when they build their object
 * at the first call; later calls reset and return the same instance. HandlePointerExitAndEnter
 * asks FindCommonRoot which part of the hierarchy stays entered, so that only the changed part
 * gets events. Its state between calls lives in the pointer data, in pointerEnter and hovered.
 */
#include "engine/ui/events/BaseInputModule.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <cmath>

using System::Collections::Generic::List;

namespace NuvraEngine::UI
{
BaseInputModule::BaseInputModule() : m_RaycastResultCache(Runtime::New<List<RaycastResult>>())
{
}

// Each call overwrites the result of the one before, so a caller that needs two moves at once must
// copy the values. The event system is bound only when the object is created.
AxisEventData* BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone)
{
    if (m_AxisEventData == nullptr)
        m_AxisEventData = Runtime::New<AxisEventData>(m_EventSystem);
    m_AxisEventData->Reset();
    m_AxisEventData->moveVector = Vector2{x, y};
    m_AxisEventData->moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return m_AxisEventData;
}

BaseEventData* BaseInputModule::GetBaseEventData()
{
    if (m_BaseEventData == nullptr)
        m_BaseEventData = Runtime::New<BaseEventData>(m_EventSystem);
    m_BaseEventData->Reset();
    return m_BaseEventData;
}

bool BaseInputModule::IsPointerOverGameObject(int32_t)
{
    return false;
}

bool BaseInputModule::ShouldActivateModule()
{
    return get_enabled() && get_gameObject()->get_activeInHierarchy();
}

RaycastResult BaseInputModule::FindFirstRaycast(List<RaycastResult>* candidates)
{
    // List order decides, not distance or priority, so the caller must have sorted the candidates
    // already.
    for (int32_t i = 0; i < candidates->GetCount(); ++i)
    {
        const RaycastResult candidate = candidates->Get(i);
        if (Object::op_Implicit(candidate.gameObject))
            return candidate;
    }
    return RaycastResult{};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone)
{
    // Squared lengths are compared, which avoids a square root. With a dead zone of 0.6 the limit
    // is 0.36: (0.3, 0.4) gives 0.25 and is None, while (0.5, 0.5) gives 0.5 and counts as a move.
    if (x * x + y * y < deadZone * deadZone)
        return MoveDirection::None;
    // The longer axis wins and a tie falls through to the vertical one, so (0.5, 0.5) becomes Up.
    if (std::fabs(x) > std::fabs(y))
        return x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b)
{
    if (!Object::op_Implicit(a) || !Object::op_Implicit(b))
        return nullptr;
    // For each ancestor of a, starting with a itself, the whole chain of b is searched, so the
    // first match is the deepest shared one. For Canvas/Panel/A and Canvas/Panel/B, A matches
    // nothing and Panel is returned; if a is an ancestor of b, the result is a.
    for (Transform* t1 = a->get_transform(); Object::op_Implicit(t1); t1 = t1->get_parent())
    {
        for (Transform* t2 = b->get_transform(); Object::op_Implicit(t2); t2 = t2->get_parent())
        {
            if (Object::CompareObjects(t1, t2))
                return t1->get_gameObject();
        }
    }
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData* currentPointerData, GameObject* newEnterTarget)
{
    List<GameObject*>* hovered = currentPointerData->hovered;
    // Without a live object on both sides there are no two chains to compare, so everything still
    // listed as hovered gets its exit event here. This also covers a pointerEnter object that was
    // destroyed while its ancestors were still entered.
    if (!Object::op_Implicit(newEnterTarget) || !Object::op_Implicit(currentPointerData->pointerEnter))
    {
        for (int32_t i = 0; i < hovered->GetCount(); ++i)
            ExecuteEvents::Execute<IPointerExitHandler>(hovered->Get(i), currentPointerData,
                                                        ExecuteEvents::pointerExitHandler());
        hovered->Clear();
        if (!Object::op_Implicit(newEnterTarget))
        {
            currentPointerData->pointerEnter = nullptr;
            return;
        }
    }
    if (Object::CompareObjects(currentPointerData->pointerEnter, newEnterTarget) && Object::op_Implicit(newEnterTarget))
        return;
    // Null when the old object is gone or the two share no ancestor; both walks below then run up
    // to the root.
    GameObject* commonRoot = FindCommonRoot(currentPointerData->pointerEnter, newEnterTarget);
    if (Object::op_Implicit(currentPointerData->pointerEnter))
    {
        for (Transform* t = currentPointerData->pointerEnter->get_transform(); Object::op_Implicit(t);
             t = t->get_parent())
        {
            // The common root and its ancestors stay entered. Moving from Panel/A to Panel/B exits
            // A and enters B, and Panel gets neither event.
            if (Object::op_Implicit(commonRoot) && Object::CompareObjects(commonRoot->get_transform(), t))
                break;
            GameObject* exited = t->get_gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(exited, currentPointerData, ExecuteEvents::pointerExitHandler());
            hovered->Remove(exited);
        }
    }
    // Set between the two walks, so exit handlers still see the old object in pointerEnter and
    // enter handlers see the new one.
    currentPointerData->pointerEnter = newEnterTarget;
    if (Object::op_Implicit(newEnterTarget))
    {
        for (Transform* t = newEnterTarget->get_transform(); Object::op_Implicit(t); t = t->get_parent())
        {
            GameObject* entered = t->get_gameObject();
            // The common root is in hovered from an earlier call; going past it would send a
            // second enter event and list it twice.
            if (Object::CompareObjects(entered, commonRoot))
                break;
            ExecuteEvents::Execute<IPointerEnterHandler>(entered, currentPointerData,
                                                         ExecuteEvents::pointerEnterHandler());
            hovered->Add(entered);
        }
    }
}

void BaseInputModule::OnEnable()
{
    UIBehaviour::OnEnable();
    // Must come before UpdateModules, which is called through this pointer. An object without an
    // event system leaves it unset and the module is simply not announced.
    m_EventSystem = GetComponent<EventSystem>();
    if (Object::op_Implicit(m_EventSystem))
        m_EventSystem->UpdateModules();
}

void BaseInputModule::OnDisable()
{
    // The pointer is kept after disabling; the next OnEnable fetches it afresh.
    if (Object::op_Implicit(m_EventSystem))
        m_EventSystem->UpdateModules();
    UIBehaviour::OnDisable();
}

void BaseInputModule::RegisterClass(Runtime::ClassBuilder<BaseInputModule>& builder)
{
    builder.Field("m_RaycastResultCache", &BaseInputModule::m_RaycastResultCache);
    builder.Field("m_AxisEventData", &BaseInputModule::m_AxisEventData);
    builder.Field("m_EventSystem", &BaseInputModule::m_EventSystem);
    builder.Field("m_BaseEventData", &BaseInputModule::m_BaseEventData);
}
} // namespace NuvraEngine::UI
