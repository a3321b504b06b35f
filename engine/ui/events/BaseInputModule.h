// NuvraEngine.EventSystems.BaseInputModule: the abstract input module that the event system
// ticks, activates, deactivates and asks to process once a frame, with the helpers every module
// needs (first raycast hit, move direction, common ancestor, enter/exit bookkeeping). It needs an
// EventSystem on its own game object. Main thread.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/RaycastResult.h"
#include "platform/runtime/Ref.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine::UI
{
class EventSystem;

class BaseInputModule : public UIBehaviour
{
public:
    BaseInputModule();

    virtual void Process() = 0;
    // The reused axis data: used cleared, the vector and its direction set.
    virtual AxisEventData* GetAxisEventData(float x, float y, float moveDeadZone);
    // The reused base data, used cleared.
    virtual BaseEventData* GetBaseEventData();
    virtual bool IsPointerOverGameObject(int32_t pointerId);
    virtual bool ShouldActivateModule();
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() { return true; }

    // The first result whose object is alive, else an all-zero record.
    static RaycastResult FindFirstRaycast(System::Collections::Generic::List<RaycastResult>* candidates);
    static MoveDirection DetermineMoveDirection(float x, float y) { return DetermineMoveDirection(x, y, 0.6f); }
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone);
    // The nearest transform both objects lie at or below, as its object; null when none.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);
    // Exit events up from the old entered object and enter events up from the new one, both
    // stopping below their common ancestor.
    void HandlePointerExitAndEnter(PointerEventData* currentPointerData, GameObject* newEnterTarget);

    void OnEnable() override;
    void OnDisable() override;

    // The event system of the own object (fetched on enable); use through null raises
    // NullReferenceException.
    Runtime::Ref<EventSystem> GetEventSystem() const { return m_EventSystem; }

    static void RegisterClass(Runtime::ClassBuilder<BaseInputModule>& builder);

protected:
    System::Collections::Generic::List<RaycastResult>* m_RaycastResultCache;

private:
    AxisEventData* m_AxisEventData = nullptr;
    EventSystem* m_EventSystem = nullptr;
    BaseEventData* m_BaseEventData = nullptr;
};
} // namespace NuvraEngine::UI
