// MapTableRoutine: DataMgr::LoadMapTablesRoutine (map id). Strictly one load at a time, each
// waited for whatever its outcome:
// - state 0 drops the map-prop table (its store makes a new one), holds the map's bundle
//   ("map_<id>") loaded and loads the map's cells, named after the id of the map's row (0 when
//   the map has none);
// - states 1 to 6 load the map's props, event scripts (compressed), units, unit placements,
//   sequences and points, each named "<table>_<map id>" (decimal);
// - state 7 runs the path-graph routine of the map and waits for it; state 8 releases the
//   bundle and ends.
// PathGraphRoutine: DataMgr::LoadPathGraphRoutine (map id): loads the text asset
// "PathGraph_<id>"; a missing one changes nothing; another asset type raises
// InvalidCastException; else the active pathfinding component (which must exist:
// NullReferenceException) rebuilds its graphs from the asset's bytes.
// Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class DataMgr;
class ObjectHolder;
struct TableLoadStep;
namespace Runtime
{
template <class T>
class ClassBuilder;
}
namespace System
{
class String;
}

class MapTableRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr int32_t kTableCount = 7;
    static constexpr const char* kBundleFormat = "map_{0}";

    MapTableRoutine() {}
    // steps: the seven tables, asset names as formats of one placeholder (outlives the routine).
    MapTableRoutine(DataMgr* owner, uint16_t map, const TableLoadStep* steps) : data(owner), list(steps), mapId(map) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    // The format with its one placeholder "{0}" replaced by the value in decimal.
    static System::String* FormatName(const char* format, uint16_t value);

    static void RegisterClass(Runtime::ClassBuilder<MapTableRoutine>& builder);

private:
    bool StartAndWait(int32_t index, uint16_t nameValue, int32_t next);

    DataMgr* data = nullptr;
    const TableLoadStep* list = nullptr;
    System::String* bundleName = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
    uint16_t mapId = 0;
};

class PathGraphRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr const char* kAssetFormat = "PathGraph_{0}";

    PathGraphRoutine() {}
    explicit PathGraphRoutine(uint16_t map) : mapId(map) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<PathGraphRoutine>& builder);

private:
    ObjectHolder* holder = nullptr;
    System::Object* asset = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
    uint16_t mapId = 0;
};
