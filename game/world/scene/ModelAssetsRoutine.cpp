/*
 * Drives one model load step by step, with the cache's static loading set as the only link between
 * routines that want the same key. MoveNext answers true while there is something to wait for,
 * either the coroutine in current or, with current null, the next frame. The routine that put the
 * key into the set owns it until ReleaseKey, which both the finished load and Dispose go through.
 */
#include "game/world/scene/ModelAssetsRoutine.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/world/scene/ModelAssetCache.h"
#include "game/world/scene/ModelDesc.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/HashSet.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

bool ModelAssetsRoutine::MoveNext()
{
    const int32_t at = state;
    // Ended is the default outcome: a step that raises cannot be run again, and each branch that
    // goes on must set its next state itself.
    state = kEnded;
    current = nullptr;
    switch (at)
    {
    case kStart:
    {
        if (description == nullptr)
            Runtime::ThrowNullReference();
        key = ModelAssetCache::GetModelKey(description->modelId);
        if (ModelAssetCache::GetModels()->ContainsKey(key))
            return false;
        if (ModelAssetCache::GetLoadingKeys()->Contains(key))
        {
            state = kWaiting;
            return true;
        }
        holder = Runtime::New<ObjectHolder>();
        CoroutineEx* load =
            CoroutineMgr::StartRoutine(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::GameObject>(key, holder));
        // The key is taken once the load runs, so a failed start leaves no key behind.
        ModelAssetCache::GetLoadingKeys()->Add(key);
        // Marks this routine as the owner of the key; a waiting routine never sets it.
        holdsKey = true;
        current = Runtime::Ref<CoroutineEx>(load)->get_Coroutine();
        state = kLoading;
        return true;
    }
    case kLoading:
        // The key leaves the set before the model is stored, but no other routine runs between the
        // two on the main thread, so a waiter that sees the key gone also sees the model.
        ReleaseKey();
        // The engine's own test also rejects a destroyed object. Nothing is stored for a failed
        // load, so a later request for the key tries again.
        if (NuvraEngine::Object::op_Implicit(holder->get_Value()))
            ModelAssetCache::GetModels()->Set(key, holder->get_Value());
        return false;
    case kWaiting:
        // A waiter does not load the model itself when the other load failed; its caller has to
        // look in the cache to learn the result.
        if (!ModelAssetCache::GetLoadingKeys()->Contains(key))
            return false;
        state = kWaiting;
        return true;
    default: return false;
    }
}

void ModelAssetsRoutine::Dispose()
{
    state = kEnded;
    current = nullptr;
    ReleaseKey();
}

void ModelAssetsRoutine::ReleaseKey()
{
    // Without this test, disposing a waiting routine would remove the key of the load it waits for
    // and let a second load start. It also makes a repeated release harmless.
    if (!holdsKey)
        return;
    holdsKey = false;
    ModelAssetCache::GetLoadingKeys()->Remove(key);
}

void ModelAssetsRoutine::RegisterClass(Runtime::ClassBuilder<ModelAssetsRoutine>& builder)
{
    builder.Field("description", &ModelAssetsRoutine::description);
    builder.Field("key", &ModelAssetsRoutine::key);
    builder.Field("holder", &ModelAssetsRoutine::holder);
    builder.Field("state", &ModelAssetsRoutine::state);
    builder.Field("current", &ModelAssetsRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Method<&ModelAssetsRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ModelAssetsRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ModelAssetsRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
