/*
 * Keeps one watcher per entry slot in a table that is created by the first valid SetWatcher call.
 */
#include "game/features/entries/EntryCacheMgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

void EntryCacheMgr::SetWatcher(int32_t slot, System::Object* watcher)
{
    if (slot < 1 || slot > kSlotCount)
        return;
    // One element more than kSlotCount, so slots 1 to 70 index directly and element 0 stays
    // unused.
    if (watchers == nullptr)
        watchers = System::ArrayOf<System::Object*>::New(kSlotCount + 1);
    watchers->At(slot) = watcher;
}

System::Object* EntryCacheMgr::GetWatcher(int32_t slot) const
{
    return watchers == nullptr || slot < 1 || slot > kSlotCount ? nullptr : watchers->At(slot);
}

void EntryCacheMgr::RegisterClass(Runtime::ClassBuilder<EntryCacheMgr>& builder)
{
    builder.Field("watchers", &EntryCacheMgr::watchers);
}
