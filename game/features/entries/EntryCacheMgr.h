// EntryCacheMgr: the cache of the server's timed entries, a plain singleton. Built so far: the
// table of the feature managers that watch an entry slot (slots 1 to kSlotCount), each slot
// holding the manager registered for it; the cached entries come with the entry messages. Main
// thread.
// Block 1 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

class EntryCacheMgr final : public Singleton<EntryCacheMgr>
{
public:
    static constexpr int32_t kSlotCount = 70;

    EntryCacheMgr() {}

    // Replaces the slot's watcher (null: none); a slot outside 1 to kSlotCount is ignored.
    void SetWatcher(int32_t slot, System::Object* watcher);
    // Null for an empty slot or one outside the table.
    System::Object* GetWatcher(int32_t slot) const;

    static void RegisterClass(Runtime::ClassBuilder<EntryCacheMgr>& builder);

private:
    System::ArrayOf<System::Object*>* watchers = nullptr;
};
