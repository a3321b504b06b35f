/*
 * Keeps the cached entries in one dictionary by key and links each listed entry into one of three
 * priority lists, whose first node is the next eviction candidate. AddLoaded brings in a load's
 * result with one reference, RetainBoxed and ReleaseBoxed change the count and the node's
 * position, and Update and ClearUnused take entries out through Evict. The running total must
 * follow these additions and removals exactly, because the budget tests compare only it with the
 * limit.
 */
#include "game/framework/cache/ResCacheCore.h"

#include "game/framework/CoroutineMgr.h"
#include "game/lib/generic/LinkList.h"
#include "game/lib/generic/ObjectPool.h"
#include "game/framework/cache/CacheEntry.h"
#include "game/framework/cache/CacheLoadRequest.h"
#include "game/framework/cache/CacheLoadRoutine.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

ResCacheCore::ResCacheCore()
    : highList(Runtime::New<LinkList<CacheEntry>>()), midList(Runtime::New<LinkList<CacheEntry>>()),
      lowList(Runtime::New<LinkList<CacheEntry>>()),
      entries(Runtime::New<System::Collections::Generic::Dictionary<System::Object*, CacheEntry*>>()),
      pending(Runtime::New<System::Collections::Generic::Dictionary<System::Object*, RoutineSignal*>>()),
      failedEntry(Runtime::New<CacheEntry>())
{
}

ObjectPool<CacheEntry>& ResCacheCore::GetEntryPool()
{
    // Never destroyed: entries may be released while the process ends.
    static auto* pool = new ObjectPool<CacheEntry>(kPoolCapacity, kMaxPooled, nullptr, nullptr);
    return *pool;
}

ObjectPool<CacheLoadRequest>& ResCacheCore::GetRequestPool()
{
    static auto* pool = new ObjectPool<CacheLoadRequest>(kPoolCapacity, kMaxPooled, nullptr, nullptr);
    return *pool;
}

int32_t ResCacheCore::GetEntryCount() const
{
    return entries->GetCount();
}

CacheEntry* ResCacheCore::Find(System::Object* key) const
{
    CacheEntry* entry = nullptr;
    entries->TryGetValue(key, entry);
    return entry;
}

// Null is a normal answer for a priority without a list, so callers test the result before they
// move or add a node.
LinkList<CacheEntry>* ResCacheCore::ListOf(int32_t priority) const
{
    switch (priority)
    {
    case CacheEntry::kPriorityHigh:
        return highList;
    case CacheEntry::kPriorityMid:
        return midList;
    case CacheEntry::kPriorityLow:
        return lowList;
    default:
        return nullptr;
    }
}

bool ResCacheCore::RetainBoxed(System::Object* key, int32_t priority, CacheEntry*& entry, CacheEntryCallback* owner)
{
    entry = nullptr;
    if (!entries->TryGetValue(key, entry))
        return false;
    // A weaker request leaves a stronger entry alone: a mid request lifts a low entry to mid, but
    // a high entry stays high.
    if (priority == CacheEntry::kPriorityHigh)
        entry->priority = CacheEntry::kPriorityHigh;
    else if (priority == CacheEntry::kPriorityMid && entry->priority == CacheEntry::kPriorityLow)
        entry->priority = CacheEntry::kPriorityMid;
    ++entry->refs;
    entry->lastTick = tick;
    if (owner != nullptr)
        entry->AddReleased(owner);
    // The requested priority's list, not the entry's (a permanent entry has no node to move).
    if (LinkList<CacheEntry>* list = ListOf(priority); list != nullptr && entry->node != nullptr)
        list->MoveToLast(entry->node);
    return true;
}

CacheLoadRoutine* ResCacheCore::LoadBoxed(System::Object* key, int32_t priority, CacheHolder* holder, CacheEntryCallback* owner,
                                          System::Object* argument)
{
    return Runtime::New<CacheLoadRoutine>(this, key, priority, holder, owner, argument);
}

bool ResCacheCore::ReleaseBoxed(System::Object* key, CacheEntryCallback* owner)
{
    CacheEntry* entry = nullptr;
    if (!entries->TryGetValue(key, entry))
        return false;
    --entry->refs;
    entry->lastTick = tick;
    if (owner != nullptr)
        entry->RemoveReleased(owner);
    // The node moves to the eviction end only when no holder is left. Nothing is unloaded here:
    // the entry stays cached and can be retained again until an eviction pass reaches it.
    if (entry->refs <= 0)
        if (LinkList<CacheEntry>* list = ListOf(entry->priority); list != nullptr && entry->node != nullptr)
            list->MoveToFirst(entry->node);
    return true;
}

bool ResCacheCore::TouchBoxed(System::Object* key)
{
    CacheEntry* entry = nullptr;
    if (!entries->TryGetValue(key, entry))
        return false;
    entry->lastTick = tick;
    if (LinkList<CacheEntry>* list = ListOf(entry->priority); list != nullptr && entry->node != nullptr)
        list->MoveToLast(entry->node);
    return true;
}

CacheEntry* ResCacheCore::AddLoaded(System::Object* key, int32_t priority, CacheLoadRequest* request, CacheEntryCallback* owner)
{
    CacheEntry* entry = GetEntryPool().Get();
    entry->priority = priority;
    entry->unloadKind = request->unloadKind;
    // The reference belongs to whoever asked for the load, so the passes over unheld entries skip
    // the new entry until it is released.
    entry->refs = 1;
    entry->lastTick = tick;
    entry->key = key;
    entry->value = request->value;
    // Evict subtracts the weight by asking GetSizeBoxed again, so an override must give the same
    // answer for an entry throughout its life, or the total drifts.
    total += GetSizeBoxed(key, entry->value);
    if (owner != nullptr)
        entry->AddReleased(owner);
    // An entry without a list gets no node and is out of reach of the eviction passes, yet its
    // weight still counts against the budget.
    if (LinkList<CacheEntry>* list = ListOf(priority))
        entry->node = list->AddLast(entry);
    entries->Add(key, entry);
    return entry;
}

void ResCacheCore::Evict(CacheEntry* entry, LinkList<CacheEntry>* list)
{
    // The node is saved and the weight taken off while the entry still has its contents; after
    // Reset and the return to the pool it must not be read again.
    LinkListNode* node = entry->node;
    entries->Remove(entry->key);
    total -= GetSizeBoxed(entry->key, entry->value);
    entry->Reset();
    GetEntryPool().Release(entry);
    list->Remove(node);
}

void ResCacheCore::EvictUnused(LinkList<CacheEntry>* list)
{
    // The total is tested again after each eviction, so no more goes than needed: with a limit of
    // 100, a total of 130 and first entries weighing 20 and 25, both go and the pass stops at 85.
    while (total > limit)
    {
        LinkListNode* node = list->get_First();
        if (!list->IsNode(node))
            return;
        CacheEntry* entry = LinkList<CacheEntry>::ValueOf(node);
        if (entry->refs > 0)
            return;
        Evict(entry, list);
    }
}

void ResCacheCore::EvictIdle(LinkList<CacheEntry>* list)
{
    while (total > limit)
    {
        LinkListNode* node = list->get_First();
        if (!list->IsNode(node))
            return;
        CacheEntry* entry = LinkList<CacheEntry>::ValueOf(node);
        // An entry last used at tick 100 is kept through tick 130 and can go from 131. The
        // reference count is not consulted, and the first entry that is recent enough ends the
        // pass.
        if (tick <= entry->lastTick + kIdleTicks)
            return;
        Evict(entry, list);
    }
}

void ResCacheCore::EvictAllUnused(LinkList<CacheEntry>* list)
{
    // Evict removes the node, so each round starts again from the list's new first node.
    for (LinkListNode* node = list->get_First(); list->IsNode(node); node = list->get_First())
    {
        CacheEntry* entry = LinkList<CacheEntry>::ValueOf(node);
        if (entry->refs > 0)
            return;
        Evict(entry, list);
    }
}

void ResCacheCore::Update()
{
    ++tick;
    if (++frameCounter < kEvictionPeriod)
        return;
    frameCounter = 0;
    if (total <= limit)
        return;
    // Each pass does nothing once the total fits, so higher priorities lose entries only when the
    // lower lists could not free enough.
    EvictUnused(lowList);
    EvictUnused(midList);
    EvictUnused(highList);
    // The high list is never evicted by idleness.
    EvictIdle(lowList);
    EvictIdle(midList);
}

void ResCacheCore::ClearUnused()
{
    EvictAllUnused(lowList);
    EvictAllUnused(midList);
    EvictAllUnused(highList);
}

System::Object* ResCacheCore::StartLoadBoxed(System::Object* key, CacheLoadRequest* request, System::Object* argument)
{
    return nullptr;
}

int32_t ResCacheCore::GetSizeBoxed(System::Object* key, NuvraEngine::Object* value)
{
    return 1;
}

void ResCacheCore::RegisterClass(Runtime::ClassBuilder<ResCacheCore>& builder)
{
    // The cache's state is no serialized script field: nothing to list.
    (void)builder;
}
