// CacheEntry: one cached engine object of a ResCache: its holders' count, the cache tick of its
// last use, its priority (1 high, 2 mid, 3 permanent, 4 low), how it goes when evicted
// (unloadKind 1 unload the asset, 2 destroy the object allowing assets, 3 leave it alone), its
// node in the eviction list of its priority (none for priority 3), its key (boxed) and value,
// and the holders' callbacks, told when the entry is evicted. Entries are pooled by their cache.
// Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class CacheEntryCallback;
class LinkListNode;

namespace NuvraEngine
{
class Object;
}

class CacheEntry final : public System::Object
{
public:
    static constexpr int32_t kPriorityHigh = 1;
    static constexpr int32_t kPriorityMid = 2;
    static constexpr int32_t kPriorityPermanent = 3;
    static constexpr int32_t kPriorityLow = 4;
    static constexpr int32_t kUnloadAsset = 1;
    static constexpr int32_t kDestroyObject = 2;
    static constexpr int32_t kLeaveAlone = 3;

    // The value is alive (engine equality: a destroyed object counts as null).
    bool IsLoaded() const;
    void AddReleased(CacheEntryCallback* callback);
    void RemoveReleased(CacheEntryCallback* callback);
    // Tells the holders (when there are any), unloads or destroys a live value as unloadKind
    // says, then clears every field.
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<CacheEntry>& builder);

    int32_t refs;
    int32_t lastTick;
    int32_t priority;
    int32_t unloadKind;
    LinkListNode* node;
    System::Object* key;
    NuvraEngine::Object* value;
    CacheEntryCallback* released;
};
