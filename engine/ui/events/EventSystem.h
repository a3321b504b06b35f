// NuvraEngine.EventSystems.EventSystem: the component that drives UI input. Once a frame the
// current event system ticks its input modules, makes the first supported one that wants it
// active (a frame in which the active module changes processes nothing) and lets it process.
// It owns the single UI selection and merges the hits of every enabled raycaster into one list
// ordered by RaycastComparer. `current` is the first enabled event system. Main thread.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/RaycastResult.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine::UI
{
class BaseEventData;
class BaseInputModule;
class PointerEventData;

class EventSystem : public UIBehaviour
{
public:
    EventSystem();

    static EventSystem* get_current();

    bool get_sendNavigationEvents() const { return m_sendNavigationEvents; }
    void set_sendNavigationEvents(bool value) { m_sendNavigationEvents = value; }
    int32_t get_pixelDragThreshold() const { return m_DragThreshold; }
    void set_pixelDragThreshold(int32_t value) { m_DragThreshold = value; }
    GameObject* get_firstSelectedGameObject() const { return m_FirstSelected; }
    void set_firstSelectedGameObject(GameObject* value) { m_FirstSelected = value; }
    BaseInputModule* get_currentInputModule() const { return m_CurrentInputModule; }
    GameObject* get_currentSelectedGameObject() const { return m_CurrentSelected; }
    bool get_alreadySelecting() const { return m_SelectionGuard; }
    // Obsolete ("lastSelectedGameObject is no longer supported"): always null.
    GameObject* get_lastSelectedGameObject() const { return nullptr; }

    // Refills the module list with this object's enabled, active input modules.
    void UpdateModules();
    // Deselect to the old object, then select to the new one; nothing for the same object; a
    // change while another runs is refused with an error.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer);
    void SetSelectedGameObject(GameObject* selected);
    // Clears the results, lets every enabled raycaster append and sorts the list.
    void RaycastAll(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* raycastResults);
    bool IsPointerOverGameObject() { return IsPointerOverGameObject(-1); }
    bool IsPointerOverGameObject(int32_t pointerId);

    // Negative: lhs first; positive: rhs first.
    static int32_t RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);

    void OnEnable() override;
    void OnDisable() override;
    void Update();
    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<EventSystem>& builder);

private:
    void ChangeEventModule(BaseInputModule* module);
    BaseEventData* GetBaseEventDataCache();

    System::Collections::Generic::List<BaseInputModule*>* m_SystemInputModules;
    BaseInputModule* m_CurrentInputModule = nullptr;
    GameObject* m_FirstSelected = nullptr;
    bool m_sendNavigationEvents = true;
    int32_t m_DragThreshold = 5;
    GameObject* m_CurrentSelected = nullptr;
    bool m_SelectionGuard = false;
    BaseEventData* m_DummyData = nullptr;
};
} // namespace NuvraEngine::UI
