// ResCacheCore: the one body of ResCache<K,V>, the game's reference-counted cache of loaded
// engine objects, a component that a concrete cache class derives from (through ResCache<K,V>)
// and attaches to a game object. The concrete class says how a key is loaded (StartLoadBoxed)
// and what an entry weighs (GetSizeBoxed, 1 by default), sets the weight budget, calls Update
// once per frame and ClearUnused before it asks the engine to free unheld assets.
//
// Entries are shared and counted (Retain / Release); each belongs to the eviction list of its
// priority (1 high, 2 mid, 4 low; priority 3 has none and is never evicted) and priority only
// rises. A list is walked for eviction from its first node: a use (Retain, Touch, a new entry)
// moves an entry's node last, a release to no holders moves it first, so unheld entries gather
// at the eviction end. Loads of one key are never run twice at once: a late Load waits on the
// running one's signal and then retains what it cached. Every 30th Update, while the total
// weight exceeds the budget, unheld entries are evicted from the low, then mid, then high list,
// then entries idle for more than 30 ticks from the low and mid lists, held or not; an evicted
// entry tells its holders, then its object is unloaded, destroyed or left as its kind says.
// A refused or failed load hands out the cache's one failed entry (not loaded, never listed),
// so the next request tries again. Keys are compared as boxes (value equality; a string is its
// own box). Entries and load requests come from pools shared by every cache (capacity 100, at
// most 200 kept each), wait signals from the routine signals' pool. Main thread only.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

class CacheEntry;
class CacheEntryCallback;
class CacheHolder;
class CacheLoadRequest;
class CacheLoadRoutine;
class LinkListNode;
class RoutineSignal;
template <class T>
class LinkList;
template <class T>
class ObjectPool;

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

class ResCacheCore : public CachedBehaviour
{
public:
    static constexpr int32_t kEvictionPeriod = 30;
    static constexpr int32_t kIdleTicks = 30;
    static constexpr int32_t kPoolCapacity = 100;
    static constexpr int32_t kMaxPooled = 200;

    ResCacheCore();

    int32_t get_Limit() const { return limit; }
    void set_Limit(int32_t value) { limit = value; }
    int32_t GetTotal() const { return total; }
    int32_t GetTick() const { return tick; }
    int32_t GetEntryCount() const;
    // The entry cached under the key, or null; takes no reference.
    CacheEntry* Find(System::Object* key) const;
    CacheEntry* GetFailedEntry() const { return failedEntry; }

    // One more reference on a cached key (false, entry null, when it is not cached).
    bool RetainBoxed(System::Object* key, int32_t priority, CacheEntry*& entry, CacheEntryCallback* owner);
    // The routine that gets the key's entry into the holder, loading it when needed.
    CacheLoadRoutine* LoadBoxed(System::Object* key, int32_t priority, CacheHolder* holder, CacheEntryCallback* owner,
                                System::Object* argument);
    // One reference less (false when the key is not cached).
    bool ReleaseBoxed(System::Object* key, CacheEntryCallback* owner);
    // Marks the entry used (false when the key is not cached).
    bool TouchBoxed(System::Object* key);

    void Update();
    void ClearUnused();

    // Eviction from one list's first node, while the total exceeds the budget: unheld entries
    // only (stops at a held one), entries idle for more than 30 ticks, or every unheld entry
    // without the budget test.
    void EvictUnused(LinkList<CacheEntry>* list);
    void EvictIdle(LinkList<CacheEntry>* list);
    void EvictAllUnused(LinkList<CacheEntry>* list);

    LinkList<CacheEntry>* GetHighList() const { return highList; }
    LinkList<CacheEntry>* GetMidList() const { return midList; }
    LinkList<CacheEntry>* GetLowList() const { return lowList; }

    static ObjectPool<CacheEntry>& GetEntryPool();
    static ObjectPool<CacheLoadRequest>& GetRequestPool();

    static void RegisterClass(Runtime::ClassBuilder<ResCacheCore>& builder);

protected:
    // Starts loading the key and answers what the load routine waits on (an engine yield
    // instruction or a routine), which fills the request when it finishes; null when the key
    // cannot be loaded.
    virtual System::Object* StartLoadBoxed(System::Object* key, CacheLoadRequest* request, System::Object* argument);
    virtual int32_t GetSizeBoxed(System::Object* key, NuvraEngine::Object* value);

private:
    friend class CacheLoadRoutine;

    LinkList<CacheEntry>* ListOf(int32_t priority) const;
    void Evict(CacheEntry* entry, LinkList<CacheEntry>* list);
    // A new entry from a successful load, listed and cached.
    CacheEntry* AddLoaded(System::Object* key, int32_t priority, CacheLoadRequest* request, CacheEntryCallback* owner);

    LinkList<CacheEntry>* highList;
    LinkList<CacheEntry>* midList;
    LinkList<CacheEntry>* lowList;
    System::Collections::Generic::Dictionary<System::Object*, CacheEntry*>* entries;
    System::Collections::Generic::Dictionary<System::Object*, RoutineSignal*>* pending;
    CacheEntry* failedEntry;
    int32_t tick;
    int32_t total;
    int32_t frameCounter;
    int32_t limit;
};
