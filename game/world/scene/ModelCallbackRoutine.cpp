/*
 * Runs a cache load to its end and then reports to a delegate, in two MoveNext steps. The load
 * hands nothing back directly: the model table is the meeting point, so the callback gets the same
 * answer whether the model was cached before, loaded now or loaded by another routine. A failed
 * load shows only as a null model.
 */
#include "game/world/scene/ModelCallbackRoutine.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Object.h"
#include "game/framework/CoroutineMgr.h"
#include "game/world/scene/ModelAssetCache.h"
#include "game/world/scene/ModelDesc.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

bool ModelCallbackRoutine::MoveNext()
{
    const int32_t at = state;
    state = -1;
    current = nullptr;
    switch (at)
    {
    case 0:
    {
        if (description == nullptr)
            Runtime::ThrowNullReference();
        // Kept in a field because the lookup happens in a later MoveNext call, after the load has
        // ended.
        key = ModelAssetCache::GetModelKey(description->modelId);
        // A load that ended within its first step has no coroutine left: one frame is waited.
        current = CoroutineMgr::StartAndWait(Runtime::Ref<ModelAssetCache>(owner)->LoadAssetsRoutine(description));
        // Set only after the load has started, so an exception before this point leaves the
        // routine ended and the callback uncalled.
        state = 1;
        return true;
    }
    case 1:
        // Cleared first, so that a key missing from the table reaches the callback as null.
        found = nullptr;
        ModelAssetCache::GetModels()->TryGetValue(key, found);
        if (callback != nullptr)
        {
            // The callback takes two arguments, so the third slot stays null. A reference goes in
            // as it is, while a boxed value goes in as the address of its contents: an int 7 was
            // boxed by LoadModelRoutine, and Unbox points at the 7 inside the box.
            void* slots[3] = {found, boxedValue ? Runtime::Unbox(userValue) : userValue, nullptr};
            callback->DynamicInvoke(slots);
        }
        return false;
    default: return false;
    }
}

void ModelCallbackRoutine::RegisterClass(Runtime::ClassBuilder<ModelCallbackRoutine>& builder)
{
    builder.Field("description", &ModelCallbackRoutine::description);
    builder.Field("key", &ModelCallbackRoutine::key);
    builder.Field("found", &ModelCallbackRoutine::found);
    builder.Field("callback", &ModelCallbackRoutine::callback);
    builder.Field("userValue", &ModelCallbackRoutine::userValue);
    builder.Field("state", &ModelCallbackRoutine::state);
    builder.Field("current", &ModelCallbackRoutine::current);
    builder.Field("owner", &ModelCallbackRoutine::owner);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Method<&ModelCallbackRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ModelCallbackRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ModelCallbackRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
