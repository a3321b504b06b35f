// NuvraEngine.EventSystems.BaseRaycaster: the abstract component that finds what lies under a
// pointer for one kind of content and appends its hits as RaycastResult records. While enabled
// it is listed (once) in the process-wide RaycasterManager, which the event system asks on every
// pointer update; its priorities order the hits of different raycasters. Main thread.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/RaycastResult.h"

#include <cstdint>
#include <limits>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class Camera;
}

namespace NuvraEngine::UI
{
class PointerEventData;

class BaseRaycaster : public UIBehaviour
{
public:
    // Appends this raycaster's hits for the pointer.
    virtual void Raycast(PointerEventData* eventData,
                         System::Collections::Generic::List<RaycastResult>* resultAppendList) = 0;
    // The camera whose view the pointer position refers to, or null.
    virtual Camera* get_eventCamera() = 0;
    // Obsolete: "Please use sortOrderPriority and renderOrderPriority".
    virtual int32_t get_priority() { return 0; }
    virtual int32_t get_sortOrderPriority() { return std::numeric_limits<int32_t>::min(); }
    virtual int32_t get_renderOrderPriority() { return std::numeric_limits<int32_t>::min(); }

    // Registers with / leaves the raycaster list.
    void OnEnable() override;
    void OnDisable() override;
    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<BaseRaycaster>& builder);
};

// The enabled raycasters, each once, in the order they were enabled. Created empty at start-up.
class RaycasterManager
{
public:
    // Appends unless listed already (engine object equality).
    static void AddRaycaster(BaseRaycaster* raycaster);
    static void RemoveRaycasters(BaseRaycaster* raycaster);
    // The list itself, read by the event system's raycast.
    static System::Collections::Generic::List<BaseRaycaster*>* GetRaycasters();
};
} // namespace NuvraEngine::UI
