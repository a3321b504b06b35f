/*
 * Keeps the process-wide list of enabled raycasters and builds a raycaster's text form. OnEnable
 * and OnDisable pass the raycaster to RaycasterManager, whose methods all reach one shared list
 * through RaycasterList. FindRaycaster serves both adding and removing, so the two agree on what
 * counts as the same raycaster.
 */
#include "engine/ui/events/BaseRaycaster.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/events/EventText.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <string>

using System::Collections::Generic::List;

namespace NuvraEngine::UI
{
namespace
{
// Held by a static pointer: a root of the collector.
List<BaseRaycaster*>* s_Raycasters = nullptr;

// The list is created at the first request, whichever method makes it. Nothing here locks, so
// calls must stay on one thread.
List<BaseRaycaster*>* RaycasterList()
{
    if (s_Raycasters == nullptr)
        s_Raycasters = Runtime::New<List<BaseRaycaster*>>();
    return s_Raycasters;
}

// Linear search by engine object equality; -1 means not listed.
int32_t FindRaycaster(List<BaseRaycaster*>* list, BaseRaycaster* raycaster)
{
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        if (Object::CompareObjects(list->Get(i), raycaster))
            return i;
    }
    return -1;
}
} // namespace

void BaseRaycaster::OnEnable()
{
    UIBehaviour::OnEnable();
    RaycasterManager::AddRaycaster(this);
}

void BaseRaycaster::OnDisable()
{
    // Mirrors OnEnable: the raycaster leaves the list before the base class handles the disable.
    RaycasterManager::RemoveRaycasters(this);
    UIBehaviour::OnDisable();
}

System::String* BaseRaycaster::ToString()
{
    std::string out;
    // The camera and the priorities come from virtual getters, so the text shows the values of the
    // derived raycaster.
    EventText::Line(out, "Name", EventText::Of(get_gameObject()));
    EventText::Line(out, "eventCamera", EventText::Of(get_eventCamera()));
    EventText::Line(out, "sortOrderPriority", std::to_string(get_sortOrderPriority()));
    EventText::Line(out, "renderOrderPriority", std::to_string(get_renderOrderPriority()));
    return EventText::ToManaged(out);
}

void BaseRaycaster::RegisterClass(Runtime::ClassBuilder<BaseRaycaster>& builder)
{
    builder.Property<&BaseRaycaster::get_eventCamera>("eventCamera", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Property<&BaseRaycaster::get_priority>("priority", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Property<&BaseRaycaster::get_sortOrderPriority>("sortOrderPriority",
                                                           Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Property<&BaseRaycaster::get_renderOrderPriority>("renderOrderPriority",
                                                             Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void RaycasterManager::AddRaycaster(BaseRaycaster* raycaster)
{
    List<BaseRaycaster*>* list = RaycasterList();
    // A raycaster that is added twice keeps its first position.
    if (FindRaycaster(list, raycaster) < 0)
        list->Add(raycaster);
}

void RaycasterManager::RemoveRaycasters(BaseRaycaster* raycaster)
{
    List<BaseRaycaster*>* list = RaycasterList();
    const int32_t index = FindRaycaster(list, raycaster);
    // Removing an unlisted raycaster does nothing. One removal is enough because AddRaycaster
    // never lists the same one twice.
    if (index >= 0)
        list->RemoveAt(index);
}

List<BaseRaycaster*>* RaycasterManager::GetRaycasters()
{
    // This is the live list, not a copy: enabling or disabling a raycaster while a caller walks it
    // changes it under that caller.
    return RaycasterList();
}
} // namespace NuvraEngine::UI
