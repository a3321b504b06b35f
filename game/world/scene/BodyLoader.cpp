/*
 * Moves each request through two lists: queued until the next Step, then loading until its model
 * load has ended and its turn has come. Step builds the bodies and starts one routine for each,
 * with the result as the routine's context; OnModelLoaded finds the result again through that
 * context. The order of the loading list is the order of delivery, and the Loaded flag only marks
 * a result as ready. Membership in that list also decides who gives a body back, so Reset empties
 * it before releasing the bodies.
 */
#include "game/world/scene/BodyLoader.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/records/ActorInfo.h"
#include "game/framework/CoroutineMgr.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/ActorViewPool.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <vector>

void SceneActorRecord::RegisterClass(Runtime::ClassBuilder<SceneActorRecord>& builder)
{
    builder.Field("Id", &SceneActorRecord::Id);
    builder.Field("Name", &SceneActorRecord::Name);
    builder.Field("Unused", &SceneActorRecord::Unused);
    builder.Field("X", &SceneActorRecord::X);
    builder.Field("Z", &SceneActorRecord::Z);
    builder.Field("TitleId", &SceneActorRecord::TitleId);
    builder.Field("BodyCodes", &SceneActorRecord::BodyCodes);
    builder.Field("Title", &SceneActorRecord::Title);
    builder.Field("ValueA", &SceneActorRecord::ValueA);
    builder.Field("ValueB", &SceneActorRecord::ValueB);
}

void BodyLoadResult::RegisterClass(Runtime::ClassBuilder<BodyLoadResult>& builder)
{
    builder.Field("Info", &BodyLoadResult::Info);
    builder.Field("Visible", &BodyLoadResult::Visible);
    builder.Field("Body", &BodyLoadResult::Body);
    builder.Field("FixedSpawn", &BodyLoadResult::FixedSpawn);
    builder.Field("ActorId", &BodyLoadResult::ActorId);
    builder.Field("Position", &BodyLoadResult::Position);
    builder.Field("Rotation", &BodyLoadResult::Rotation);
    builder.Field("Loaded", &BodyLoadResult::Loaded);
}

System::Collections::Generic::List<BodyLoadResult*>* BodyLoader::Queue()
{
    if (queued == nullptr)
        queued = Runtime::New<System::Collections::Generic::List<BodyLoadResult*>>();
    return queued;
}

void BodyLoader::Request(int32_t, ActorInfo* info, bool visible, int32_t, bool fixedSpawn, uint32_t actorId,
                         NuvraEngine::Vector3 position, NuvraEngine::Quaternion rotation)
{
    // No body is taken yet: Body stays null until Step. The two unnamed parameters are ignored.
    auto* result = Runtime::New<BodyLoadResult>();
    result->Info = info;
    result->Visible = visible;
    result->FixedSpawn = fixedSpawn;
    result->ActorId = actorId;
    result->Position = position;
    result->Rotation = rotation;
    Queue()->Add(result);
}

int32_t BodyLoader::Step()
{
    System::Collections::Generic::List<BodyLoadResult*>* queue = Queue();
    const int32_t count = queue->GetCount();
    if (count == 0)
        return 0;
    // Requests made by the callbacks wait for the next step.
    auto* batch = System::ArrayOf<BodyLoadResult*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        batch->At(i) = queue->Get(i);
    // Cleared before the first load starts. Clearing after the loop would lose requests that a
    // completion callback adds while the loop runs.
    queue->Clear();
    // One delegate serves the whole batch; the context given to StartRoutine tells the results
    // apart.
    auto* ended = static_cast<RoutineCallback*>(
        System::Delegate::Of<&BodyLoader::OnModelLoaded>(Runtime::ClassOf<RoutineCallback>(), this));
    for (BodyLoadResult* result : *batch)
    {
        ActorViewPool* service = ActorViewPool::get_Instance();
        ActorBody* body = service != nullptr ? service->Spawn() : ActorBody::CreateObject()->GetComponent<ActorBody>();
        NuvraEngine::GameObject* object = body->get_CachedGameObject();
        body->SetInfo(result->Info);
        // Sized for its actor before it is placed (a pooled body still has its last actor's
        // collider, and the ground point is looked for within the collider's radius).
        if (result->Info != nullptr)
            body->SetCollider(true, result->Info->BodyHeight);
        body->CreateHeadAnchor();
        object->SetActive(result->Visible);
        body->PlaceAt(0, 0, result->Position);
        body->get_CachedTransform()->set_rotation(result->Rotation);
        // The body and the list entry must be in place before StartRoutine, because a load with
        // nothing to wait for ends inside that call, and OnModelLoaded then needs both.
        result->Body = body;
        Loading()->Add(result);
        // The body's model load; the result is handed on once it ended (at once when nothing
        // was to be waited for).
        CoroutineMgr::StartRoutine(body->LoadModel(result->Visible, 0), ended, result);
    }
    // Counts the requests started, including those whose loads are still running.
    return count;
}

void BodyLoader::OnModelLoaded(CoroutineEx* record, RoutineEndReason reason)
{
    // A missing record, or a context that is not a BodyLoadResult, is ignored.
    auto* result = record != nullptr ? Runtime::As<BodyLoadResult>(record->get_Context()) : nullptr;
    if (result == nullptr)
        return;
    System::Collections::Generic::List<BodyLoadResult*>* loading = Loading();
    if (reason == RoutineEndReason::Completed)
        result->Loaded = true;
    // A load stopped before it completed (the routines stopped on a disconnect) hands nothing
    // on: its body, half built, goes back.
    else if (const int32_t at = loading->IndexOf(result); at >= 0)
    {
        // Reached only while the result is still listed. After Reset the index is -1, so a body
        // already given back is not released a second time.
        loading->RemoveAt(at);
        ActorViewPool::ReleaseOrDestroy(result->Body);
    }
    // In request order: a result waits for the loads of the ones before it.
    while (loading->GetCount() > 0 && loading->Get(0)->Loaded)
    {
        // For requests A, B and C, B ending first only sets its flag. When A ends, A and B are
        // handed on and C stays. If A is stopped instead, its removal above lets B through in this
        // same call.
        BodyLoadResult* done = loading->Get(0);
        // Removed before the callback runs, so a callback that calls Reset cannot release the body
        // it was just handed. The loop reads the list afresh on each pass for the same reason.
        loading->RemoveAt(0);
        if (onLoaded != nullptr)
            onLoaded->Invoke(done);
    }
}

void BodyLoader::Reset()
{
    // Queued requests have no body yet, so dropping them releases nothing.
    Queue()->Clear();
    // The bodies still loading go back; their loads end with nothing done.
    System::Collections::Generic::List<BodyLoadResult*>* loading = Loading();
    auto* dropped = System::ArrayOf<BodyLoadResult*>::New(loading->GetCount());
    for (int32_t i = 0; i < loading->GetCount(); ++i)
        dropped->At(i) = loading->Get(i);
    // The list is emptied before any body goes back: a load that is stopped as a consequence then
    // finds its result gone and leaves the body alone.
    loading->Clear();
    for (BodyLoadResult* result : *dropped)
        ActorViewPool::ReleaseOrDestroy(result->Body);
}

System::Collections::Generic::List<BodyLoadResult*>* BodyLoader::Loading()
{
    // Made on first use, so the count and Reset also work before any Step.
    if (loading == nullptr)
        loading = Runtime::New<System::Collections::Generic::List<BodyLoadResult*>>();
    return loading;
}

int32_t BodyLoader::GetLoadingCount()
{
    // Requests still waiting in the queue are not counted.
    return Loading()->GetCount();
}

void BodyLoader::RegisterClass(Runtime::ClassBuilder<BodyLoader>& builder)
{
    builder.Field("onLoaded", &BodyLoader::onLoaded);
    builder.Field("queued", &BodyLoader::queued);
    builder.Field("loading", &BodyLoader::loading);
}
