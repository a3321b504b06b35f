// CacheWatchMgr: watches slot 19 of the entry cache, a plain singleton. OnLogin stores the value
// and registers the manager as the slot's watcher (what it does with the slot's entries comes with
// the entry messages). Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class CacheWatchMgr final : public Singleton<CacheWatchMgr>
{
public:
    static constexpr int32_t kCacheSlot = 19;

    CacheWatchMgr() {}

    void OnLogin(int32_t value);
    int32_t GetValue() const { return value; }

    static void RegisterClass(Runtime::ClassBuilder<CacheWatchMgr>& builder);

private:
    int32_t value = 0;
};
