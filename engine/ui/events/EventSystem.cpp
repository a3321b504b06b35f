#include "engine/ui/events/EventSystem.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/SortingLayer.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/events/BaseInputModule.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventText.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

using System::Collections::Generic::List;

namespace NuvraEngine::UI
{
namespace
{
// The first enabled event system; a static pointer, a root of the collector.
EventSystem* s_CurrentEventSystem = nullptr;

template <class T>
int32_t Descending(T lhs, T rhs)
{
    return rhs < lhs ? -1 : (lhs < rhs ? 1 : 0);
}
} // namespace

EventSystem::EventSystem() : m_SystemInputModules(Runtime::New<List<BaseInputModule*>>())
{
}

EventSystem* EventSystem::get_current()
{
    return s_CurrentEventSystem;
}

void EventSystem::UpdateModules()
{
    get_gameObject()->GetComponents<BaseInputModule>(m_SystemInputModules);
    for (int32_t i = m_SystemInputModules->GetCount() - 1; i >= 0; --i)
    {
        BaseInputModule* module = m_SystemInputModules->Get(i);
        if (!Object::op_Implicit(module) || !module->IsActive())
            m_SystemInputModules->RemoveAt(i);
    }
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer)
{
    if (m_SelectionGuard)
    {
        const std::string message = "Attempting to select " + EventText::Of(selected) +
                                    " while already selecting an object.";
        Debug::LogError(EventText::ToManaged(message), this);
        return;
    }
    m_SelectionGuard = true;
    if (Object::CompareObjects(selected, m_CurrentSelected))
    {
        m_SelectionGuard = false;
        return;
    }
    ExecuteEvents::Execute<IDeselectHandler>(m_CurrentSelected, pointer, ExecuteEvents::deselectHandler());
    m_CurrentSelected = selected;
    ExecuteEvents::Execute<ISelectHandler>(m_CurrentSelected, pointer, ExecuteEvents::selectHandler());
    m_SelectionGuard = false;
}

BaseEventData* EventSystem::GetBaseEventDataCache()
{
    if (m_DummyData == nullptr)
        m_DummyData = Runtime::New<BaseEventData>(this);
    return m_DummyData;
}

void EventSystem::SetSelectedGameObject(GameObject* selected)
{
    SetSelectedGameObject(selected, GetBaseEventDataCache());
}

int32_t EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs)
{
    if (Object::op_Inequality(lhs.module, rhs.module))
    {
        Camera* lhsCamera = lhs.module->get_eventCamera();
        Camera* rhsCamera = rhs.module->get_eventCamera();
        if (Object::op_Implicit(lhsCamera) && Object::op_Implicit(rhsCamera) &&
            lhsCamera->get_depth() != rhsCamera->get_depth())
            return lhsCamera->get_depth() < rhsCamera->get_depth() ? 1 : -1;
        if (lhs.module->get_sortOrderPriority() != rhs.module->get_sortOrderPriority())
            return Descending(lhs.module->get_sortOrderPriority(), rhs.module->get_sortOrderPriority());
        if (lhs.module->get_renderOrderPriority() != rhs.module->get_renderOrderPriority())
            return Descending(lhs.module->get_renderOrderPriority(), rhs.module->get_renderOrderPriority());
    }
    if (lhs.sortingLayer != rhs.sortingLayer)
        return Descending(SortingLayer::GetLayerValueFromID(lhs.sortingLayer),
                          SortingLayer::GetLayerValueFromID(rhs.sortingLayer));
    if (lhs.sortingOrder != rhs.sortingOrder)
        return Descending(lhs.sortingOrder, rhs.sortingOrder);
    if (lhs.depth != rhs.depth)
        return Descending(lhs.depth, rhs.depth);
    if (lhs.distance != rhs.distance)
        return lhs.distance < rhs.distance ? -1 : 1;
    return lhs.index < rhs.index ? -1 : (rhs.index < lhs.index ? 1 : 0);
}

void EventSystem::RaycastAll(PointerEventData* eventData, List<RaycastResult>* raycastResults)
{
    raycastResults->Clear();
    List<BaseRaycaster*>* raycasters = RaycasterManager::GetRaycasters();
    for (int32_t i = 0; i < raycasters->GetCount(); ++i)
    {
        BaseRaycaster* raycaster = raycasters->Get(i);
        if (!Object::op_Implicit(raycaster) || !raycaster->IsActive())
            continue;
        raycaster->Raycast(eventData, raycastResults);
    }
    raycastResults->Sort(&EventSystem::RaycastComparer);
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId)
{
    if (!Object::op_Implicit(m_CurrentInputModule))
        return false;
    return m_CurrentInputModule->IsPointerOverGameObject(pointerId);
}

void EventSystem::OnEnable()
{
    UIBehaviour::OnEnable();
    if (!Object::op_Implicit(s_CurrentEventSystem))
        s_CurrentEventSystem = this;
}

void EventSystem::OnDisable()
{
    if (Object::op_Implicit(m_CurrentInputModule))
    {
        m_CurrentInputModule->DeactivateModule();
        m_CurrentInputModule = nullptr;
    }
    if (Object::CompareObjects(s_CurrentEventSystem, this))
        s_CurrentEventSystem = nullptr;
    UIBehaviour::OnDisable();
}

void EventSystem::ChangeEventModule(BaseInputModule* module)
{
    if (Object::CompareObjects(m_CurrentInputModule, module))
        return;
    if (Object::op_Implicit(m_CurrentInputModule))
        m_CurrentInputModule->DeactivateModule();
    if (Object::op_Implicit(module))
        module->ActivateModule();
    m_CurrentInputModule = module;
}

void EventSystem::Update()
{
    if (!Object::CompareObjects(s_CurrentEventSystem, this))
        return;
    for (int32_t i = 0; i < m_SystemInputModules->GetCount(); ++i)
    {
        BaseInputModule* module = m_SystemInputModules->Get(i);
        if (Object::op_Implicit(module))
            module->UpdateModule();
    }
    bool changedModule = false;
    for (int32_t i = 0; i < m_SystemInputModules->GetCount(); ++i)
    {
        BaseInputModule* module = m_SystemInputModules->Get(i);
        if (module->IsModuleSupported() && module->ShouldActivateModule())
        {
            if (!Object::CompareObjects(m_CurrentInputModule, module))
            {
                ChangeEventModule(module);
                changedModule = true;
            }
            break;
        }
    }
    if (!Object::op_Implicit(m_CurrentInputModule))
    {
        for (int32_t i = 0; i < m_SystemInputModules->GetCount(); ++i)
        {
            BaseInputModule* module = m_SystemInputModules->Get(i);
            if (module->IsModuleSupported())
            {
                ChangeEventModule(module);
                changedModule = true;
                break;
            }
        }
    }
    if (!changedModule && Object::op_Implicit(m_CurrentInputModule))
        m_CurrentInputModule->Process();
}

System::String* EventSystem::ToString()
{
    std::string out;
    EventText::Line(out, "<b>Selected:</b>", EventText::Of(m_CurrentSelected));
    out += "\n\n";
    if (Object::op_Implicit(m_CurrentInputModule))
        out += System::String::ToUtf8(m_CurrentInputModule->ToString());
    else
        out += "No module";
    return EventText::ToManaged(out);
}

void EventSystem::RegisterClass(Runtime::ClassBuilder<EventSystem>& builder)
{
    builder.Field("m_SystemInputModules", &EventSystem::m_SystemInputModules);
    builder.Field("m_CurrentInputModule", &EventSystem::m_CurrentInputModule);
    builder.Field("m_FirstSelected", &EventSystem::m_FirstSelected)
        .Attribute(Runtime::New<SerializeField>())
        .Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8("m_Selected")));
    builder.Field("m_sendNavigationEvents", &EventSystem::m_sendNavigationEvents).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_DragThreshold", &EventSystem::m_DragThreshold).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_CurrentSelected", &EventSystem::m_CurrentSelected);
    builder.Field("m_SelectionGuard", &EventSystem::m_SelectionGuard);
    builder.Field("m_DummyData", &EventSystem::m_DummyData);
    builder.Method<&EventSystem::Update>("Update", Runtime::kMethodFamily);
}
} // namespace NuvraEngine::UI
