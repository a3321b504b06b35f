#include "game/world/scene/SceneModelMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/framework/TextUtil.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/ActorViewPool.h"
#include "game/world/scene/BodyLink.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/SceneTrigger.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
template <class T>
T* Live(T* object)
{
    return NuvraEngine::Object::op_Implicit(object) ? object : nullptr;
}
} // namespace

ModelHost* SceneModel::GetHost() const
{
    return Live(host);
}

InteractiveSceneObject* SceneModel::GetComponent() const
{
    return Live(component);
}

void SceneModelSpawnArgs::RegisterClass(Runtime::ClassBuilder<SceneModelSpawnArgs>& builder)
{
    builder.Field("objectId", &SceneModelSpawnArgs::objectId);
}

void SceneModelMgr::LoadModels(const ModelListEntry* entries, int32_t count)
{
    if (models == nullptr)
        models = Runtime::New<System::Collections::Generic::List<SceneModel*>>();
    for (int32_t i = 0; i < count; ++i)
    {
        // Id 0 is never an object; an id without a definition is none either; an id already
        // held keeps its first entry.
        if (entries[i].modelId == 0 || Find(entries[i].modelId) != nullptr)
            continue;
        const SceneObjectDef def = SceneObjectDefTable::Get(entries[i].modelId);
        if (def.id == 0)
            continue;
        SceneModel* model = Runtime::New<SceneModel>();
        models->Add(model);
        model->entry = entries[i];
        model->state = entries[i].kind;
        model->def = def;
        SpawnBody(model);
    }
}

SpawnTracker* SceneModelMgr::GetRequester()
{
    if (requester == nullptr)
        requester = NewSpawnTracker<SceneModelSpawnArgs>(static_cast<SpawnDoneCallback*>(
            System::Delegate::Of<&SceneModelMgr::OnBodySpawned>(Runtime::ClassOf<SpawnDoneCallback>(), this)));
    return requester;
}

void SceneModelMgr::SpawnBody(SceneModel* model)
{
    // Without a spawner the object is held without a body.
    if (GetSpawnService() == nullptr)
        return;
    const SceneObjectDef& def = model->def;
    auto* description = Runtime::New<ModelDesc>(def.modelId);
    description->name = TextUtil::GetText(def.nameTextId);
    // Whole units: the thousandths divided toward zero.
    const NuvraEngine::Vector3 position{static_cast<float>(def.posX / 1000), 0.0f, static_cast<float>(def.posZ / 1000)};
    SpawnTracker* tracker = GetRequester();
    auto* request = Runtime::Cast<SceneModelSpawnArgs>(tracker->CreateHandle(
        SpawnSettings{description, 1, position, NuvraEngine::Quaternion::Euler(0, static_cast<float>(def.yaw), 0)}));
    request->objectId = def.id;
    model->loading = true;
    if (tracker->StartHandle(kSpawnKind, request, nullptr) == nullptr && model->GetHost() == nullptr)
        model->loading = false;
}

void SceneModelMgr::GiveBack(ModelHost* host)
{
    if (host == nullptr)
        return;
    if (auto* component = Live(host->get_CachedGameObject()->GetComponent<InteractiveSceneObject>()))
        component->Dispose();
    if (ISpawnService* service = GetSpawnService())
        service->Despawn(host->get_CachedGameObject());
}

void SceneModelMgr::ReleaseBody(ActorBody* body)
{
    if (!NuvraEngine::Object::op_Implicit(body))
        return;
    if (ModelHost* host = Live(body->get_CachedGameObject()->GetComponent<ModelHost>()))
    {
        body->Stop();
        body->ResetForReuse();
        GiveBack(host);
    }
    else
        ActorViewPool::ReleaseOrDestroy(body);
}

void SceneModelMgr::OnBodySpawned(SpawnArgs* request)
{
    auto* args = Runtime::As<SceneModelSpawnArgs>(request);
    NuvraEngine::GameObject* spawned = request != nullptr ? Live(request->spawned) : nullptr;
    ModelHost* host = spawned != nullptr ? Live(spawned->GetComponent<ModelHost>()) : nullptr;
    SceneModel* model = args != nullptr ? Find(args->objectId) : nullptr;
    if (model == nullptr || !model->loading || model->GetHost() != nullptr || host == nullptr)
    {
        if (model != nullptr && model->GetHost() == nullptr)
            model->loading = false;
        GiveBack(host);
        return;
    }
    model->loading = false;
    model->host = host;
    const SceneObjectDef& def = model->def;
    NuvraEngine::GameObject* object = host->get_CachedGameObject();
    ActorBody* body = host->GetBody();
    host->Refresh();
    auto* component = object->AddComponent<InteractiveSceneObject>();
    model->component = component;
    component->Init(body, def.id);
    component->SetScriptId(def.scriptId);
    const float scale = static_cast<float>(def.modelId == 0 ? 100 : def.scalePercent) / 100.0f;
    host->get_CachedTransform()->set_localScale(NuvraEngine::Vector3{scale, scale, scale});
    object->set_layer(kObjectLayer);
    SceneTrigger* trigger = nullptr;
    if (SceneTrigger::Attach(object, static_cast<int32_t>(def.scriptId), &trigger) && trigger != nullptr)
    {
        trigger->FaceTarget = kTriggerFacing;
        trigger->TargetId = def.id;
    }
    // The model's collider: a trigger unless the entry says solid; with a model named, an object
    // collider linked to the body.
    NuvraEngine::GameObject* loaded = host->GetModelObject();
    auto* collider = loaded != nullptr ? Live(loaded->GetComponent<NuvraEngine::Collider>()) : nullptr;
    component->SetCollider(collider);
    component->SetTrigger(model->entry.variant == 0);
    if (collider != nullptr && def.modelId != 0)
    {
        NuvraEngine::GameObject* holder = collider->get_gameObject();
        holder->set_tag(System::String::NewUtf8(BodyLink::kObjectColliderTag));
        BodyLink* link = Live(holder->GetComponent<BodyLink>());
        if (link == nullptr)
            link = holder->AddComponent<BodyLink>();
        link->Set(body, Live(object->GetComponent<EnterTrigger>()));
    }
    component->SetState(model->state, true);
}

void SceneModelMgr::UpdateModel(uint16_t id, const ModelRecord& record)
{
    if (SceneModel* model = Find(id))
    {
        model->record = record;
        ++model->updates;
        if (InteractiveSceneObject* component = model->GetComponent())
            component->PlayMove(MoveOf(record));
    }
}

SceneObjectMove SceneModelMgr::MoveOf(const ModelRecord& record)
{
    SceneObjectMove move;
    move.next = record.byteA;
    move.endFlag = record.byteB;
    move.colliderMode = static_cast<uint8_t>(record.values[0] & 0xFF);
    move.spare = static_cast<uint8_t>(record.values[0] >> 8);
    move.target = record.values[1];
    move.waitMs = record.values[2];
    return move;
}

bool SceneModelMgr::Interact(uint16_t id)
{
    SceneModel* model = Find(id);
    InteractiveSceneObject* component = model != nullptr ? model->GetComponent() : nullptr;
    return component != nullptr && component->TryInteract();
}

void SceneModelMgr::SetModelState(uint16_t id, uint8_t state)
{
    SceneModel* model = Find(id);
    if (model == nullptr)
        return;
    model->state = state;
    if (InteractiveSceneObject* component = model->GetComponent())
        component->SetState(state, false);
    // Dropped: the hidden object stays in the scene, no longer held; its body goes back with the
    // scene.
    if (state != kDroppedState)
        return;
    models->Remove(model);
    if (ModelHost* host = model->GetHost())
    {
        if (dropped == nullptr)
            dropped = Runtime::New<System::Collections::Generic::List<ModelHost*>>();
        dropped->Add(host);
    }
}

void SceneModelMgr::Ensure(uint16_t id)
{
    if (Find(id) != nullptr)
    {
        SetShown(id, true);
        return;
    }
    const SceneObjectDef def = SceneObjectDefTable::Get(id);
    if (def.id == 0)
        return;
    const ModelListEntry entry{def.id, def.initialState, def.solid, 0, 0};
    LoadModels(&entry, 1);
}

void SceneModelMgr::SetShown(uint16_t id, bool shown)
{
    SceneModel* model = Find(id);
    if (InteractiveSceneObject* component = model != nullptr ? model->GetComponent() : nullptr)
        component->SetShown(shown);
}

InteractiveSceneObject* SceneModelMgr::ComponentOf(uint16_t id) const
{
    SceneModel* model = Find(id);
    return model != nullptr ? model->GetComponent() : nullptr;
}

void SceneModelMgr::Talk(uint16_t id, System::String* text, int32_t seconds)
{
    if (InteractiveSceneObject* component = ComponentOf(id))
        component->Talk(text, seconds);
}

void SceneModelMgr::PlayAnimation(uint16_t id, int32_t kind)
{
    if (InteractiveSceneObject* component = ComponentOf(id))
        component->PlayAnimation(kind);
}

void SceneModelMgr::ShowMark(uint16_t id, uint8_t mode)
{
    if (InteractiveSceneObject* component = ComponentOf(id))
        component->ShowMark(mode);
}

SceneModel* SceneModelMgr::Find(uint16_t id) const
{
    for (int32_t i = 0; i < GetModelCount(); ++i)
        if (models->Get(i)->entry.modelId == id)
            return models->Get(i);
    return nullptr;
}

int32_t SceneModelMgr::GetModelCount() const
{
    return models == nullptr ? 0 : models->GetCount();
}

void SceneModelMgr::Clear()
{
    if (requester != nullptr)
        requester->CancelAll();
    for (int32_t i = 0; i < GetModelCount(); ++i)
    {
        SceneModel* model = models->Get(i);
        model->loading = false;
        GiveBack(model->GetHost());
        model->host = nullptr;
        model->component = nullptr;
    }
    if (models != nullptr)
        models->Clear();
    for (int32_t i = 0; dropped != nullptr && i < dropped->GetCount(); ++i)
        GiveBack(Live(dropped->Get(i)));
    if (dropped != nullptr)
        dropped->Clear();
}

void SceneModel::RegisterClass(Runtime::ClassBuilder<SceneModel>& builder)
{
    builder.Field("loading", &SceneModel::loading);
    builder.Field("host", &SceneModel::host);
    builder.Field("component", &SceneModel::component);
}

void SceneModelMgr::RegisterClass(Runtime::ClassBuilder<SceneModelMgr>& builder)
{
    builder.Field("models", &SceneModelMgr::models);
    builder.Field("requester", &SceneModelMgr::requester);
    builder.Field("dropped", &SceneModelMgr::dropped);
}
