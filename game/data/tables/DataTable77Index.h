// DataTable77Index: the manager-list index; Rebuild takes a new list of the manager-list records right after their table is stored. A plain singleton. Built so far: the last input and the
// count of rebuilds (the lookups come with the feature). Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class DataTable77Index final : public Singleton<DataTable77Index>
{
public:
    DataTable77Index() {}

    // The list the index is rebuilt from (kept as given).
    void Rebuild(System::Object* source)
    {
        lastSource = source;
        ++rebuildCount;
    }
    System::Object* GetLastSource() const { return lastSource; }
    int32_t GetRebuildCount() const { return rebuildCount; }

    static void RegisterClass(Runtime::ClassBuilder<DataTable77Index>& builder);

private:
    System::Object* lastSource = nullptr;
    int32_t rebuildCount = 0;
};
