// DataTable66Index: the progress-step index of the progress feature; Rebuild takes the data manager's progress-step dictionary right after it is stored. A plain singleton. Built so far: the last input and the
// count of rebuilds (the lookups come with the feature). Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class DataTable66Index final : public Singleton<DataTable66Index>
{
public:
    DataTable66Index() {}

    // The dictionary the index is rebuilt from (kept as given).
    void Rebuild(System::Object* source)
    {
        lastSource = source;
        ++rebuildCount;
    }
    System::Object* GetLastSource() const { return lastSource; }
    int32_t GetRebuildCount() const { return rebuildCount; }

    static void RegisterClass(Runtime::ClassBuilder<DataTable66Index>& builder);

private:
    System::Object* lastSource = nullptr;
    int32_t rebuildCount = 0;
};
