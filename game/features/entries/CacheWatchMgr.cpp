/*
 * Stores the value handed over at login and enters this manager as the watcher of its entry cache
 * slot.
 */
#include "game/features/entries/CacheWatchMgr.h"

#include "game/features/entries/EntryCacheMgr.h"
#include "platform/runtime/ClassBuilder.h"

void CacheWatchMgr::OnLogin(int32_t newValue)
{
    value = newValue;
    EntryCacheMgr::get_Instance()->SetWatcher(kCacheSlot, this);
}

void CacheWatchMgr::RegisterClass(Runtime::ClassBuilder<CacheWatchMgr>& builder)
{
    builder.Field("value", &CacheWatchMgr::value);
}
