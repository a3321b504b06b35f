// SceneTableFiles: the start-up loads (TableFileLoad) of the scene's tables that have files of
// their own in the table bundle, each an int32 row count, then the rows as their records lie in
// memory (little-endian): the map-object type table ("MapObjectTypeTable", MapObjectTypeRecord,
// stored through MapObjectTypeTable::Store) and the scene-object definitions
// ("SceneObjectDefTable", SceneObjectDef, through SceneObjectDefTable::Store); then the scene
// units ("SceneUnitTable", SceneUnitRecord, whose rows hold spawn point lists: per row its fields
// in order, the list a byte count then the points, through SceneUnitTable::Store). A refused file
// (a count that does not fit the bytes, a cut row) writes one error line naming the table and leaves the
// table as it was. Main thread.
#pragma once

#include <cstdint>
#include <vector>

class TableFileLoad;

namespace SceneTableFiles
{
constexpr const char* kMapObjectTypes = "MapObjectTypeTable";
constexpr const char* kSceneObjectDefs = "SceneObjectDefTable";
constexpr const char* kSceneUnits = "SceneUnitTable";
constexpr int32_t kLoadCount = 3;

std::vector<TableFileLoad*> Loads();
} // namespace SceneTableFiles
