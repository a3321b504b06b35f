// DataMgr's table loading routines.
#include "game/data/loading/DataMgrLoading.h"

#include "game/data/loading/MapTableRoutine.h"
#include "game/data/loading/OrderedTableRoutine.h"
#include "game/data/loading/StartupTableRoutine.h"
#include "game/data/loading/StartupTables.h"

// Building the routine loads nothing. The loaded count is reset and the bundle retained in its
// first MoveNext call.
System::Collections::IEnumerator* DataMgr::LoadTablesRoutine()
{
    return Runtime::New<StartupTableRoutine>(this, StartupTables::Steps());
}

System::Collections::IEnumerator* DataMgr::LoadTablesInOrderRoutine()
{
    return Runtime::New<OrderedTableRoutine>(this, StartupTables::OrderedSteps());
}

// The map id is not checked here; its row is looked up when the routine takes its first step.
System::Collections::IEnumerator* DataMgr::LoadMapTablesRoutine(uint16_t mapId)
{
    return Runtime::New<MapTableRoutine>(this, mapId, StartupTables::MapSteps());
}

// Takes only the map id, since the path-graph routine stores nothing in the data manager.
System::Collections::IEnumerator* DataMgr::LoadPathGraphRoutine(uint16_t mapId)
{
    return Runtime::New<PathGraphRoutine>(mapId);
}
