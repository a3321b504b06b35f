// CacheLoadRoutine: the routine of ResCache<K,V>::Load, stepped by the routine manager. Step 0
// retains a cached key at once (ending without a frame), or waits on the signal of the key's
// running load, or starts the load (StartLoad refusing: the failed entry, ending at once) and
// waits on what it answered. After a wait on another load it retains the key (the failed entry
// when that load failed). After its own load it caches a successful result with one reference,
// or hands out the failed entry, then waits one frame and signals every routine waiting on the
// key. Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class CacheEntryCallback;
class CacheHolder;
class CacheLoadRequest;
class ResCacheCore;
class RoutineSignal;

class CacheLoadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    CacheLoadRoutine() {}
    CacheLoadRoutine(ResCacheCore* cache, System::Object* key, int32_t priority, CacheHolder* holder,
                     CacheEntryCallback* owner, System::Object* argument)
        : cache(cache), key(key), priority(priority), owner(owner), holder(holder), argument(argument)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<CacheLoadRoutine>& builder);

private:
    bool StartOrWait();

    ResCacheCore* cache;
    System::Object* key;
    int32_t priority;
    CacheEntryCallback* owner;
    CacheHolder* holder;
    CacheLoadRequest* request;
    System::Object* argument;
    RoutineSignal* waitSignal;
    int32_t state;
    System::Object* current;
};
