#include "game/world/scene/SceneAreaMgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

SceneArea* SceneAreaMgr::Find(uint16_t id, bool pending) const
{
    for (int32_t i = 0; areas != nullptr && i < areas->GetCount(); ++i)
    {
        SceneArea* area = areas->Get(i);
        if (area->id == id && area->pending == pending)
            return area;
    }
    return nullptr;
}

void SceneAreaMgr::Apply(SceneArea* area, const AreaState& state)
{
    area->bounds = state;
    area->state = state.state;
    ++area->applied;
}

SceneArea* SceneAreaMgr::CreateArea(uint16_t id)
{
    if (SceneArea* held = Find(id, false))
        return held;
    if (SceneArea* waiting = Find(id, true))
    {
        waiting->pending = false;
        waiting->state = waiting->bounds.state;
        return waiting;
    }
    if (areas == nullptr)
        areas = Runtime::New<System::Collections::Generic::List<SceneArea*>>();
    SceneArea* area = Runtime::New<SceneArea>();
    area->id = id;
    areas->Add(area);
    return area;
}

bool SceneAreaMgr::UpdateArea(uint16_t id, const AreaState& state)
{
    if (SceneArea* area = Find(id, false))
    {
        Apply(area, state);
        return true;
    }
    if (Find(id, true) != nullptr)
        return false;
    SceneArea* waiting = CreateArea(id);
    waiting->pending = true;
    Apply(waiting, state);
    return true;
}

void SceneAreaMgr::SetAllStates(uint8_t state)
{
    for (int32_t i = 0; areas != nullptr && i < areas->GetCount(); ++i)
        if (!areas->Get(i)->pending)
            areas->Get(i)->state = state;
}

SceneArea* SceneAreaMgr::GetArea(uint16_t id) const
{
    return Find(id, false);
}

bool SceneAreaMgr::IsPending(uint16_t id) const
{
    return Find(id, true) != nullptr;
}

void SceneAreaMgr::Clear()
{
    if (areas != nullptr)
        areas->Clear();
}

void SceneArea::RegisterClass(Runtime::ClassBuilder<SceneArea>&)
{
}

void SceneAreaMgr::RegisterClass(Runtime::ClassBuilder<SceneAreaMgr>& builder)
{
    builder.Field("areas", &SceneAreaMgr::areas);
}
