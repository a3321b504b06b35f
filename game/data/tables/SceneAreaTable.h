// SceneAreaTable: the current scene's area table (the rows its areas are made of), beside the data
// manager: Store replaces the rows with those given (a copy, in their order), Clear empties it.
// The scene's tables come from the per-scene downloads or from a fixture's writer; the scene
// manager hands the rows to the map's areas once the scene is entered. Static; main thread.
#pragma once

#include "game/data/records/AreaRecord.h"

#include <cstdint>
#include <vector>

class SceneAreaTable final
{
public:
    static void Store(const AreaRecord* rows, int32_t count);
    static void Clear() { Rows().clear(); }
    static const AreaRecord* GetRows() { return Rows().empty() ? nullptr : Rows().data(); }
    static int32_t GetCount() { return static_cast<int32_t>(Rows().size()); }

private:
    static std::vector<AreaRecord>& Rows();
};
