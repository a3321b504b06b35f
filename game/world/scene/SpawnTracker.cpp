/*
 * Keeps the set of spawn requests one owner has running and decides, as each finishes, whether its
 * object is still wanted. Spawn makes a request bound to this tracker and hands it to the
 * installed spawner, whose Finish comes back through the request's callback to OnHandleDone. There
 * the request leaves the set, and either the owner's done action hears it or its object goes back
 * to the spawner. The spawner pointer is shared by all trackers and must be set before a request
 * can start.
 */
#include "game/world/scene/SpawnTracker.h"

#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/ScannedAllocator.h"
#include "platform/runtime/System/Collections/Generic/HashSet.h"
#include "platform/runtime/System/Delegate.h"

#include <vector>

namespace
{
ISpawnService* s_Service = nullptr;
} // namespace

void SetSpawnService(ISpawnService* service)
{
    s_Service = service;
}

ISpawnService* GetSpawnService()
{
    return s_Service;
}

// The object is stored before the callback runs, because OnHandleDone reads it from the request
// when it has to give it back.
void SpawnArgs::Finish(NuvraEngine::GameObject* object)
{
    spawned = object;
    if (callback != nullptr)
        callback->Invoke(this);
}

void SpawnArgs::RegisterClass(Runtime::ClassBuilder<SpawnArgs>& builder)
{
    builder.Field("state", &SpawnArgs::state);
    builder.Field("modelKey", &SpawnArgs::modelKey);
    builder.Field("value", &SpawnArgs::value);
    builder.Field("setting", &SpawnArgs::setting);
    builder.Field("position", &SpawnArgs::position);
    builder.Field("rotation", &SpawnArgs::rotation);
    builder.Field("callback", &SpawnArgs::callback);
    builder.Field("spawned", &SpawnArgs::spawned);
}

// With a null makeHandle, CreateHandle makes plain SpawnArgs; with a null isHandleOf, OnHandleDone
// skips its class test.
void SpawnTracker::Init(SpawnDoneCallback* done, MakeHandle makeHandle, IsHandle isHandleOf)
{
    onDone = done;
    make = makeHandle;
    isHandle = isHandleOf;
}

System::Collections::Generic::HashSet<SpawnArgs*>* SpawnTracker::Handles()
{
    if (handles == nullptr)
        handles = Runtime::New<System::Collections::Generic::HashSet<SpawnArgs*>>();
    return handles;
}

CoroutineEx* SpawnTracker::Spawn(int32_t modelKey, SpawnSettings settings, NuvraEngine::Transform* parent)
{
    return StartHandle(modelKey, CreateHandle(settings), parent);
}

SpawnArgs* SpawnTracker::CreateHandle(SpawnSettings settings)
{
    SpawnArgs* handle = make != nullptr ? make() : Runtime::New<SpawnArgs>();
    handle->value = settings.value;
    handle->setting = settings.setting;
    handle->position = settings.position;
    handle->rotation = settings.rotation;
    handle->callback = static_cast<SpawnDoneCallback*>(
        System::Delegate::Of<&SpawnTracker::OnHandleDone>(Runtime::ClassOf<SpawnDoneCallback>(), this));
    return handle;
}

CoroutineEx* SpawnTracker::StartHandle(int32_t modelKey, SpawnArgs* handle, NuvraEngine::Transform* parent)
{
    if (s_Service == nullptr || handle == nullptr)
        return nullptr;
    handle->modelKey = modelKey;
    // The request joins the set and is marked before the spawner is asked. If the spawner finishes
    // it inside Spawn, OnHandleDone must already find it tracked and not idle, or it would give
    // the object back.
    Handles()->Add(handle);
    handle->state = SpawnArgs::kSpawning;
    return s_Service->Spawn(modelKey, handle, parent);
}

void SpawnTracker::OnHandleDone(SpawnArgs* handle)
{
    if (handle == nullptr)
        return;
    // Remove is tested first, so the request leaves the set whatever the other tests say. One
    // cancelled while loading arrives with state 0: it is removed, the done action is not called,
    // and its object goes to Despawn below.
    if (Handles()->Remove(handle) && (isHandle == nullptr || isHandle(handle)) && handle->state != SpawnArgs::kIdle)
    {
        handle->state = SpawnArgs::kDone;
        if (onDone != nullptr)
            onDone->Invoke(handle);
        return;
    }
    if (NuvraEngine::Object::op_Implicit(handle->spawned) && s_Service != nullptr)
        s_Service->Despawn(handle->spawned);
}

void SpawnTracker::CancelAll()
{
    // A cancel may end a request at once: walk a copy, scanned, as an ended request may be held by
    // nothing else while the others are cancelled.
    std::vector<SpawnArgs*, Runtime::ScannedAllocator<SpawnArgs*>> running;
    for (SpawnArgs* handle : *Handles())
        running.push_back(handle);
    for (SpawnArgs* handle : running)
        handle->Cancel();
}

// The base Cancel only sets the state, so a cancelled request still counts until its completion
// arrives.
int32_t SpawnTracker::GetCount()
{
    return Handles()->GetCount();
}

bool SpawnTracker::IsTracking(SpawnArgs* handle)
{
    return Handles()->Contains(handle);
}

void SpawnTracker::RegisterClass(Runtime::ClassBuilder<SpawnTracker>& builder)
{
    builder.Field("handles", &SpawnTracker::handles);
    builder.Field("onDone", &SpawnTracker::onDone);
}
