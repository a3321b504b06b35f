// DataTable53Lists: the owned-template lists of the owned-template feature, a plain singleton.
// Rebuild is called right after the owned-template table is stored. Built so far: the count of
// rebuilds (the lists themselves come with the feature). Main thread.
// Block 1 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class DataTable53Lists final : public Singleton<DataTable53Lists>
{
public:
    DataTable53Lists() {}

    void Rebuild() { ++rebuildCount; }
    int32_t GetRebuildCount() const { return rebuildCount; }

    static void RegisterClass(Runtime::ClassBuilder<DataTable53Lists>& builder);

private:
    int32_t rebuildCount = 0;
};
