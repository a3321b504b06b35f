/*
 * Steps one cache request through a small state machine whose end result is an entry in the
 * holder. The cache's pending table maps a key to the signal of its running load, so requests for
 * the same key share one load. The request object and the signal come from pools and go back to
 * them when the load ends.
 */
#include "game/framework/cache/CacheLoadRoutine.h"

#include "game/framework/CoroutineMgr.h"
#include "game/lib/generic/ObjectPool.h"
#include "game/framework/cache/CacheEntry.h"
#include "game/framework/cache/CacheHolder.h"
#include "game/framework/cache/CacheLoadRequest.h"
#include "game/framework/cache/ResCacheCore.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

namespace
{
constexpr int32_t kFinished = -1;
constexpr int32_t kStart = 0;
constexpr int32_t kAfterOtherLoad = 1;
constexpr int32_t kAfterOwnLoad = 2;
constexpr int32_t kSignalWaiters = 3;
} // namespace

bool CacheLoadRoutine::StartOrWait()
{
    CacheEntry* entry = nullptr;
    if (cache->RetainBoxed(key, priority, entry, owner))
    {
        Runtime::Ref<CacheHolder>(holder)->entry = entry;
        return false;
    }
    RoutineSignal* running = nullptr;
    // A second request for a key that is still loading waits on the first one's signal and starts
    // nothing itself.
    if (cache->pending->TryGetValue(key, running))
    {
        current = running;
        state = kAfterOtherLoad;
        return true;
    }
    request = ResCacheCore::GetRequestPool().Get();
    System::Object* load = cache->StartLoadBoxed(key, request, argument);
    if (load == nullptr)
    {
        Runtime::Ref<CacheHolder>(holder)->entry = cache->failedEntry;
        request->Reset();
        ResCacheCore::GetRequestPool().Release(request);
        request = nullptr;
        return false;
    }
    waitSignal = RoutineSignal::GetPool().Get();
    // The key is added only once a load has really started, so a refused load leaves no signal
    // behind for others to wait on.
    cache->pending->Add(key, waitSignal);
    current = load;
    state = kAfterOwnLoad;
    return true;
}

bool CacheLoadRoutine::MoveNext()
{
    const int32_t step = state;
    // Finished is assumed first; a step that has to be resumed sets its own state before returning
    // true.
    state = kFinished;
    current = nullptr;
    switch (step)
    {
    case kStart:
        return StartOrWait();
    case kAfterOtherLoad:
    {
        CacheEntry* entry = nullptr;
        // The waiter looks the key up again and takes its own reference, since the signal carries
        // no result.
        Runtime::Ref<CacheHolder>(holder)->entry = cache->RetainBoxed(key, priority, entry, owner) ? entry : cache->failedEntry;
        return false;
    }
    case kAfterOwnLoad:
        // The request is read here, so it must not be reset or pooled any earlier.
        holder->entry = request->succeeded ? cache->AddLoaded(key, priority, request, owner) : cache->failedEntry;
        // From here a new request finds the cached entry or, after a failure, starts a fresh load.
        // Routines already waiting still have the signal.
        cache->pending->Remove(key);
        request->Reset();
        ResCacheCore::GetRequestPool().Release(request);
        request = nullptr;
        // One frame passes before the waiting routines are woken.
        state = kSignalWaiters;
        return true;
    case kSignalWaiters:
        // Waiters are resumed before the signal is pooled, because another load may take it from
        // there.
        waitSignal->ResumeAll();
        waitSignal->Clear();
        RoutineSignal::GetPool().Release(waitSignal);
        waitSignal = nullptr;
        return false;
    default:
        return false;
    }
}

void CacheLoadRoutine::RegisterClass(Runtime::ClassBuilder<CacheLoadRoutine>& builder)
{
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&CacheLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&CacheLoadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
