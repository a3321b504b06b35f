#include "game/world/scene/SceneObjectMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/script/MotionMap.h"
#include "game/windows/progress/ProgressListMgr.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/HeadLabel.h"
#include "game/windows/events/GameEventHub.h"
#include "platform/runtime/ClassOf.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

float SceneObject::GetX() const
{
    return body != nullptr ? body->get_transform()->get_position().x : x;
}

float SceneObject::GetZ() const
{
    return body != nullptr ? body->get_transform()->get_position().z : z;
}

void SceneObject::PlaceAt(float px, float pz)
{
    x = px;
    z = pz;
    if (body != nullptr)
        body->get_transform()->set_position(NuvraEngine::Vector3{px, 0.0f, pz});
}

void SceneObject::SetBody(NuvraEngine::GameObject* object)
{
    body = object;
    if (body != nullptr)
        body->get_transform()->set_position(NuvraEngine::Vector3{x, 0.0f, z});
}

namespace
{
HeadLabel* UnitLabel(NuvraEngine::GameObject* body)
{
    if (!NuvraEngine::Object::op_Implicit(body))
        return nullptr;
    ActorBody* actor = body->GetComponent<ActorBody>();
    if (!NuvraEngine::Object::op_Implicit(actor))
        return nullptr;
    HeadLabel* label = actor->GetHeadLabel();
    return NuvraEngine::Object::op_Implicit(label) ? label : nullptr;
}

bool SpawnPointHolds(const UnitSpawnPoint& point)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (point.requiredFlag != 0 && !player->IsFlagSet(point.requiredFlag))
        return false;
    if (point.forbiddenFlag != 0 && player->IsFlagSet(point.forbiddenFlag))
        return false;
    const ProgressListMgr* progress = ProgressListMgr::get_Instance();
    uint32_t value = 0;
    if (point.requiredEntry != 0 &&
        (!progress->TryGetValue(point.requiredEntry, value) || value < point.requiredMin || value > point.requiredMax))
        return false;
    return point.forbiddenEntry == 0 || !progress->TryGetValue(point.forbiddenEntry, value);
}
} // namespace

void SceneObject::SetIcon(bool relayout, bool hidden, uint8_t id)
{
    iconId = id;
    if (HeadLabel* label = UnitLabel(body))
        label->SetIcon(relayout, hidden, id);
}

uint8_t SceneObject::GetLabelIconId() const
{
    HeadLabel* label = UnitLabel(body);
    return label != nullptr ? label->GetIconId() : 0;
}

int32_t SceneObject::FindSpawnPosition(const UnitSpawnPoint* points, int32_t count, float& outX, float& outZ) const
{
    outX = GetX();
    outZ = GetZ();
    int32_t result = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const UnitSpawnPoint& point = points[i];
        if (point.x == UnitSpawnPoint::kEndOfList)
            return result;
        if (SpawnPointHolds(point))
        {
            outX = static_cast<float>(point.x) / 1000.0f;
            outZ = static_cast<float>(point.z) / 1000.0f;
            return 1;
        }
        result = 2;
    }
    return result;
}

void SceneObject::RegisterClass(Runtime::ClassBuilder<SceneObject>& builder)
{
    builder.Field("id", &SceneObject::id);
    builder.Field("x", &SceneObject::x);
    builder.Field("z", &SceneObject::z);
    builder.Field("state", &SceneObject::state);
    builder.Field("active", &SceneObject::active);
    builder.Field("refreshes", &SceneObject::refreshes);
    builder.Field("bubbleText", &SceneObject::bubbleText);
    builder.Field("bubbleDuration", &SceneObject::bubbleDuration);
    builder.Field("heading", &SceneObject::heading);
    builder.Field("motionKind", &SceneObject::motionKind);
    builder.Field("walkX", &SceneObject::walkX);
    builder.Field("walkZ", &SceneObject::walkZ);
    builder.Field("walks", &SceneObject::walks);
    builder.Field("body", &SceneObject::body);
    builder.Field("dataId", &SceneObject::dataId);
    builder.Field("value", &SceneObject::value);
    builder.Field("maxValue", &SceneObject::maxValue);
    builder.Field("followTarget", &SceneObject::followTarget);
    builder.Field("modelRole", &SceneObject::modelRole);
    builder.Field("modelVariant", &SceneObject::modelVariant);
    builder.Field("modelName", &SceneObject::modelName);
    builder.Field("iconId", &SceneObject::iconId);
}

SceneObject* SceneObjectMgr::AddObject(uint16_t id)
{
    if (SceneObject* held = Find(id))
        return held;
    if (objects == nullptr)
        objects = Runtime::New<System::Collections::Generic::List<SceneObject*>>();
    SceneObject* object = Runtime::New<SceneObject>();
    object->id = id;
    objects->Add(object);
    return object;
}

SceneObject* SceneObjectMgr::AddObject(const SceneObjectRecord& record, uint32_t value, uint32_t maxValue)
{
    if (Find(record.objectId) != nullptr)
        return nullptr;
    SceneObject* object = AddObject(record.objectId);
    object->dataId = record.dataId;
    object->state = static_cast<uint8_t>(record.state);
    object->PlaceAt(record.x, record.z);
    object->value = value;
    object->maxValue = maxValue;
    return object;
}

SceneObject* SceneObjectMgr::Find(uint16_t id) const
{
    if (objects == nullptr)
        return nullptr;
    for (int32_t i = 0; i < objects->GetCount(); ++i)
        if (objects->Get(i)->id == id)
            return objects->Get(i);
    return nullptr;
}

int32_t SceneObjectMgr::GetObjectCount() const
{
    return objects == nullptr ? 0 : objects->GetCount();
}

void SceneObjectMgr::SetDisplayState(uint16_t id, uint8_t state)
{
    if (SceneObject* object = Find(id))
    {
        object->state = state;
        ++object->refreshes;
    }
}

void SceneObjectMgr::ShowAt(uint16_t id, float x, float z)
{
    if (SceneObject* object = Find(id))
    {
        object->PlaceAt(x, z);
        SetDisplayState(id, SceneObject::kShown);
    }
}

void SceneObjectMgr::ShowBubble(uint16_t id, System::String* text, int32_t duration)
{
    if (SceneObject* object = Find(id))
    {
        object->bubbleText = text;
        object->bubbleDuration = duration;
    }
}

void SceneObjectMgr::SetHeading(uint16_t id, int32_t degrees)
{
    SceneObject* object = Find(id);
    if (object != nullptr && degrees >= 0 && degrees <= 360)
        object->heading = degrees;
}

void SceneObjectMgr::PlayMotion(uint16_t id, int32_t code)
{
    SceneObject* object = Find(id);
    if (object != nullptr && code >= 0 && code <= 16)
        object->motionKind = MotionStateKind(code);
}

void SceneObjectMgr::WalkTo(uint16_t id, float x, float z)
{
    if (SceneObject* object = Find(id))
    {
        object->walkX = x;
        object->walkZ = z;
        ++object->walks;
    }
}

void SceneObjectMgr::SetState(uint16_t id, uint8_t state, bool placeAtSpawn)
{
    SceneObject* object = Find(id);
    if (object == nullptr)
        return;
    SetDisplayState(id, state);
    if (state != SceneObject::kFollowing)
        object->followTarget = nullptr;
    if (state == SceneObject::kShown && placeAtSpawn)
        object->PlaceAt(object->x, object->z);
}

void SceneObjectMgr::Follow(uint16_t id, NuvraEngine::GameObject* target)
{
    SceneObject* object = Find(id);
    if (object == nullptr || object->state != SceneObject::kShown)
        return;
    object->followTarget = target;
    SetDisplayState(id, SceneObject::kFollowing);
}

void SceneObjectMgr::SetValue(uint16_t id, uint32_t value)
{
    if (SceneObject* object = Find(id))
        object->value = value;
}

void SceneObjectMgr::StartTextRoutine(uint16_t id, uint16_t role, uint8_t variant, System::String* name)
{
    if (SceneObject* object = Find(id))
    {
        object->modelRole = role;
        object->modelVariant = variant;
        object->modelName = name;
        ++object->refreshes;
    }
}

void SceneObjectMgr::RefreshAll()
{
    for (int32_t i = 0; i < GetObjectCount(); ++i)
        ++objects->Get(i)->refreshes;
}

void SceneObjectMgr::Clear()
{
    if (objects != nullptr)
        objects->Clear();
    attachedId = 0;
}

void SceneObjectMgr::AttachToMainActor(uint16_t id)
{
    if (Find(id) != nullptr)
        attachedId = id;
}

void SceneObjectMgr::OnInit()
{
    sceneListener = static_cast<SceneEventCallback*>(
        System::Delegate::Of<&SceneObjectMgr::OnSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), this));
    GameEventHub::get_Instance()->AddSceneListener(sceneListener);
}

void SceneObjectMgr::OnRelease()
{
    if (GameEventHub::HasInstance() && sceneListener != nullptr)
        GameEventHub::get_Instance()->RemoveSceneListener(sceneListener);
}

void SceneObjectMgr::LoadUnits(const SceneObjectRecord* records, int32_t count)
{
    batchActive = true;
    pendingModels = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const SceneObjectRecord& record = records[i];
        SceneObject* unit = AddObject(record.objectId);
        unit->dataId = record.dataId;
        unit->value = static_cast<uint32_t>(record.value7);
        ShowAt(record.objectId, record.x, record.z);
        // The record's state is its low byte; the spare byte above it is not read.
        const uint8_t state = static_cast<uint8_t>(record.state);
        const bool hidden = state == kDeadState || state == kRemovedState;
        if (hidden)
            Hide(record.objectId);
        if (!s_ReleaseHiddenModels || !hidden)
            ++pendingModels;
    }
    if (count == 0)
        GameEventHub::get_Instance()->RaiseSceneEvent(kModelsLoadedEvent);
}

void SceneObjectMgr::OnModelSpawned(uint16_t)
{
    if (pendingModels > 0)
        --pendingModels;
    if (batchActive && pendingModels <= 0)
        GameEventHub::get_Instance()->RaiseSceneEvent(kModelsLoadedEvent);
}

void SceneObjectMgr::SelectUnitWithIcon(uint16_t id, uint8_t icon)
{
    SceneObject* unit = Find(id);
    if (unit == nullptr)
        return;
    unit->SetIcon(true, false, icon);
    selection = UnitSelection{true, id, icon, unit->IsAlive()};
}

void SceneObjectMgr::HideAllIcons()
{
    for (int32_t i = 0; i < GetObjectCount(); ++i)
        objects->Get(i)->SetIcon(false, true, kNoMarkerIcon);
}

void SceneObjectMgr::RestoreAllIcons()
{
    for (int32_t i = 0; i < GetObjectCount(); ++i)
    {
        SceneObject* unit = objects->Get(i);
        unit->SetIcon(false, false, unit->GetLabelIconId());
    }
}

void SceneObjectMgr::OnSceneEvent(int32_t kind)
{
    if (kind == kWorldResetEvent)
        batchActive = false;
}

uint8_t SceneObjectMgr::KindToMarkerIcon(uint8_t kind)
{
    // By unit kind 0 to 19; kinds 0, 10, 17, 18 and any above 19 have no icon.
    static constexpr uint8_t kIcons[] = {255, 1, 5, 4, 6, 7, 8, 9, 10, 11, 255, 12, 2, 3, 13, 14, 12, 255, 255, 2};
    return kind < sizeof(kIcons) ? kIcons[kind] : kNoMarkerIcon;
}

void SceneObjectMgr::RegisterClass(Runtime::ClassBuilder<SceneObjectMgr>& builder)
{
    builder.Field("objects", &SceneObjectMgr::objects);
    builder.Field("attachedId", &SceneObjectMgr::attachedId);
    builder.Field("pendingModels", &SceneObjectMgr::pendingModels);
    builder.Field("batchActive", &SceneObjectMgr::batchActive);
    builder.Field("sceneListener", &SceneObjectMgr::sceneListener);
    builder.Method<&SceneObjectMgr::OnSceneEvent>("OnSceneEvent");
}
