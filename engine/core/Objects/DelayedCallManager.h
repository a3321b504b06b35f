// `Nuvra::DelayedCallManager` (class 98 "DelayedCallManager", base GlobalGameManager): runs
// callbacks at a later time or frame on behalf of an engine object (coroutine continuations,
// invoked and repeating methods, one-time start steps, delayed destruction). The player loop calls
// `Update` with a mask naming the kinds of call that may run at that point of the frame. A call
// whose object no longer exists is dropped: only its cleanup runs. Entries are due in time order;
// entries of equal time run in the order they were added.
//
// Owned by the object registry; current in manager-context slot 8 (`GetDelayedCallManager`).
// Times come from the time manager (slot 7), which must be set while calls are added or run.
// The user data belongs to the caller; the manager only hands it to the callback and the cleanup.
// Main thread only. Callbacks may add and cancel entries while `Update` runs.
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>
#include <set>

namespace Nuvra
{
class DelayedCallManager : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 98;

    using Callback = void (*)(Object* object, void* userData);
    using CleanupCallback = void (*)(void* userData);
    using MatchCallback = bool (*)(void* userData, void* matchData);

    enum Mode : int32_t
    {
        kRunFixedFrameRate = 1,
        kRunDynamicFrameRate = 2,
        kRunStartupFrame = 4,
        kWaitForNextFrame = 8,
        kAfterLoadingCompleted = 16,
        kEndOfFrame = 32,
        kRunOnClearAll = 64,
    };

    DelayedCallManager(MemLabel label, ObjectCreationMode mode);
    ~DelayedCallManager() override;

    // `ClearAll`, then the base's clean-up.
    void CleanupBeforeDestroy() override;
    int32_t GetClassID() const override { return kClassID; }

    // ---- Operation DelayedCallManager adds ----
    // Runs the due entries whose mode shares a bit with `mask`, that were not added during this
    // call and whose frame gate has passed. Stops at the first entry whose time is in the future.
    virtual void Update(int mask);

    // Adds an entry due at the mode's base time + `delay`; a non-zero `repeatRate` repeats it.
    void CallDelayed(Callback callback, int32_t objectInstanceID, void* userData, CleanupCallback cleanup,
                     int32_t mode, float delay, float repeatRate);
    // Removes the object's entries with `callback` that `match` accepts (all when `match` is
    // null), calling their cleanups.
    void CancelCallDelayed(int32_t objectInstanceID, Callback callback, MatchCallback match, void* matchData);
    // Removes the object's entries whose callback is `a` or `b`, calling their cleanups.
    void CancelCallDelayedEither(int32_t objectInstanceID, Callback a, Callback b);
    bool HasDelayedCall(int32_t objectInstanceID, Callback callback, MatchCallback match, void* matchData) const;
    // Runs the entries with `kRunOnClearAll` whose object exists, runs every cleanup, empties the
    // list.
    void ClearAll();
    // Schedules `DestroyObjectHighLevel` of the object (mode 67, no repeat).
    void DestroyObjectDelayed(Object* object, float delay);

    int32_t GetUpdateCount() const { return m_UpdateCount; }
    size_t GetEntryCount() const { return m_CallObjects.size(); }

    static void RegisterClassRecord();

private:
    struct DelayedCall
    {
        double time;
        int32_t frame;
        float repeatRate;
        bool repeat;
        void* userData;
        Callback callback;
        CleanupCallback cleanup;
        int32_t objectInstanceID;
        int32_t mode;
        int32_t stamp;
    };
    struct EarlierTime
    {
        bool operator()(const DelayedCall& a, const DelayedCall& b) const { return a.time < b.time; }
    };
    using Container = std::multiset<DelayedCall, EarlierTime, EngineStlAllocator<DelayedCall, kMemManager>>;

    // Removes an entry, first moving `m_NextEntry` past it when it is the next to visit.
    void Remove(Container::iterator entry);

    Container m_CallObjects;
    Container::iterator m_NextEntry;
    int32_t m_UpdateCount = 0;
};

// The manager in manager-context slot 8 (the pointer form answers null when unset).
DelayedCallManager& GetDelayedCallManager();
DelayedCallManager* GetDelayedCallManagerPtr();
} // namespace Nuvra
