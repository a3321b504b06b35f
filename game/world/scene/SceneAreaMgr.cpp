/*
 * Holds created areas and updates that arrived too early in one list, told apart by the pending
 * flag, and passes bounds and state on to the areas' boxes. Updates and creations first look the
 * id up with Find. An early update adds a pending entry, and creation later turns that same entry
 * into the real area, so an id has at most one entry. The root object is made on first need and is
 * left in place by Clear.
 */
#include "game/world/scene/SceneAreaMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/framework/TextUtil.h"
#include "game/world/scene/AreaBox.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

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
    // bounds keeps the whole update, its state included; the separate state field can later be
    // changed by SetAllStates while bounds stays as received.
    area->bounds = state;
    area->state = state.state;
    // Counted when the update arrives, waiting or not, so creating the area later leaves the count
    // alone.
    ++area->applied;
    if (NuvraEngine::Object::op_Implicit(area->box))
        area->box->Apply(state);
}

NuvraEngine::GameObject* SceneAreaMgr::Root()
{
    if (!NuvraEngine::Object::op_Implicit(root))
    {
        root = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kRootName));
        root->set_layer(kRootLayer);
    }
    return root;
}

AreaBox* SceneAreaMgr::MakeBox(uint16_t id)
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(std::to_string(id).c_str()));
    object->get_transform()->SetParent(Root()->get_transform());
    // Null where the scene's classes are not installed (a host without the world's components).
    AreaBox* box = object->AddComponent<AreaBox>();
    if (!NuvraEngine::Object::op_Implicit(box))
    {
        // Without its component the object would stay behind empty under the root, so it goes too;
        // callers carry on with a null box.
        NuvraEngine::Object::Destroy(object);
        return nullptr;
    }
    box->SetAreaId(id);
    return box;
}

SceneArea* SceneAreaMgr::CreateArea(uint16_t id)
{
    if (SceneArea* held = Find(id, false))
        return held;
    if (SceneArea* waiting = Find(id, true))
    {
        // The entry is converted in place, and its box gets the bounds directly: going through the
        // static Apply would count the update a second time.
        waiting->pending = false;
        waiting->state = waiting->bounds.state;
        waiting->box = MakeBox(id);
        if (waiting->box != nullptr)
            waiting->box->Apply(waiting->bounds);
        return waiting;
    }
    SceneArea* area = NewArea(id);
    area->box = MakeBox(id);
    if (area->box != nullptr)
        area->box->SetState(AreaBox::kShown);
    return area;
}

void SceneAreaMgr::Load(const AreaRecord* rows, int32_t count)
{
    for (int32_t i = 0; rows != nullptr && i < count; ++i)
        CreateArea(rows[i]);
}

SceneArea* SceneAreaMgr::CreateArea(const AreaRecord& row)
{
    // Unlike the overload by id, this one answers null for an area already held.
    if (row.areaId == 0 || Find(row.areaId, false) != nullptr)
        return nullptr;
    SceneArea* area = Find(row.areaId, true);
    const bool waiting = area != nullptr;
    if (!waiting)
        area = NewArea(row.areaId);
    area->pending = false;
    area->record = row;
    area->nameText = TextUtil::GetText(row.nameTextId);
    area->box = MakeBox(row.areaId);
    // The row places the box and gives its interaction; a waiting update then takes over.
    AreaState initial;
    initial.interactionId = row.interactionId;
    initial.x1 = row.x1;
    initial.z1 = row.z1;
    initial.x2 = row.x2;
    initial.z2 = row.z2;
    initial.state = SceneArea::kShown;
    const AreaState update = waiting ? area->bounds : initial;
    if (!waiting)
        area->bounds = initial;
    area->state = update.state;
    if (area->box != nullptr)
    {
        // The row goes first so that the update has the last word: with x1 1000 in the row and
        // 2000 in the update, the box ends at 2000, which bounds already holds.
        area->box->Apply(initial);
        if (waiting)
            area->box->Apply(update);
    }
    return area;
}

// Appends without checking for a duplicate, so callers must first have tried Find with both
// pending values.
SceneArea* SceneAreaMgr::NewArea(uint16_t id)
{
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
    // The first waiting update is kept and later ones are dropped until the area is created.
    if (Find(id, true) != nullptr)
        return false;
    SceneArea* waiting = NewArea(id);
    waiting->pending = true;
    Apply(waiting, state);
    return true;
}

void SceneAreaMgr::SetAllStates(uint8_t state)
{
    // Waiting entries are skipped, so they are still created with the state their own update gave.
    for (int32_t i = 0; areas != nullptr && i < areas->GetCount(); ++i)
        if (SceneArea* area = areas->Get(i); !area->pending)
        {
            area->state = state;
            if (NuvraEngine::Object::op_Implicit(area->box))
                area->box->SetState(state);
        }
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
    // The boxes are reached only through the list, so their objects are destroyed before it is
    // emptied; waiting entries are dropped with it.
    for (int32_t i = 0; areas != nullptr && i < areas->GetCount(); ++i)
        if (AreaBox* box = areas->Get(i)->box; NuvraEngine::Object::op_Implicit(box))
            NuvraEngine::Object::Destroy(box->get_CachedGameObject());
    if (areas != nullptr)
        areas->Clear();
}

void SceneArea::RegisterClass(Runtime::ClassBuilder<SceneArea>& builder)
{
    builder.Field("box", &SceneArea::box);
    builder.Field("nameText", &SceneArea::nameText);
}

void SceneAreaMgr::RegisterClass(Runtime::ClassBuilder<SceneAreaMgr>& builder)
{
    builder.Field("areas", &SceneAreaMgr::areas);
    builder.Field("root", &SceneAreaMgr::root);
    builder.Field("markers", &SceneAreaMgr::markers);
}
