/*
 * Turns the raw bytes of three bundle files into rows and hands them to the scene tables. Loads
 * pairs each table name with its reader; a reader parses into a local vector first and touches the
 * shared table only once the whole file is accepted, so returning false leaves the earlier rows in
 * use.
 */
#include "game/world/scene/SceneTableFiles.h"

#include "game/data/tables/TableFileLoad.h"
#include "game/data/tables/ListRowCursor.h"
#include "game/data/tables/TableFileRows.h"
#include "game/world/scene/MapObjectTypeTable.h"
#include "game/world/scene/SceneObjectDefTable.h"
#include "game/world/scene/SceneUnitTable.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"

namespace
{
bool ReadMapObjectTypes(int32_t, const uint8_t* bytes, size_t length)
{
    std::vector<MapObjectTypeRecord> rows;
    if (!TableFileRows::Read(SceneTableFiles::kMapObjectTypes, bytes, length, rows))
        return false;
    // This table keeps a runtime array, so the parsed rows are copied out of the vector before
    // Store.
    auto* table = System::ArrayOf<MapObjectTypeRecord>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        table->At(static_cast<int32_t>(i)) = rows[i];
    MapObjectTypeTable::Store(table);
    return true;
}

bool ReadSceneObjectDefs(int32_t, const uint8_t* bytes, size_t length)
{
    std::vector<SceneObjectDef> rows;
    if (!TableFileRows::Read(SceneTableFiles::kSceneObjectDefs, bytes, length, rows))
        return false;
    SceneObjectDefTable::Store(rows);
    return true;
}
// Per row: 16-bit id and model id, kind, 32-bit name and title texts, 32-bit x and z, 16-bit
// rotation, scale percent and talk id, 32-bit interaction id, animation kind, and the spawn
// points' list (each its 20 bytes in field order). A load replaces every row.
bool ReadSceneUnits(int32_t, const uint8_t* bytes, size_t length)
{
    static_assert(sizeof(UnitSpawnPoint) == 20, "the spawn points are read as they lie in memory");
    ListRowCursor file{bytes, length};
    // 33 bytes is a row with an empty list: 30 in the 16- and 32-bit fields, 1 each for kind and
    // animKind, 1 for the list's count.
    std::vector<SceneUnitRecord> rows(static_cast<size_t>(file.TakeCount(33)));
    for (SceneUnitRecord& row : rows)
    {
        // The chain stops at the first field that can't be read; its result is dropped because the
        // cursor remembers the failure in sound.
        file.Take(row.id) && file.Take(row.modelId) && file.Take(row.kind) && file.Take(row.nameTextId) &&
            file.Take(row.titleTextId) && file.Take(row.x) && file.Take(row.z) && file.Take(row.rotationY) &&
            file.Take(row.scalePercent) && file.Take(row.talkId) && file.Take(row.interactionId) &&
            file.Take(row.animKind);
        System::ArrayOf<UnitSpawnPoint>* points = file.TakeList<UnitSpawnPoint>();
        if (points == nullptr || !file.sound)
            break;
        row.spawnPoints.assign(points->Data(), points->Data() + points->GetLength());
    }
    if (!file.Done(SceneTableFiles::kSceneUnits))
        return false;
    // Clearing waits until Done has accepted the file, so a cut row can't empty the table.
    SceneUnitTable::Clear();
    SceneUnitTable::Store(rows);
    return true;
}
} // namespace

std::vector<TableFileLoad*> SceneTableFiles::Loads()
{
    return {Runtime::New<TableFileLoad>(kMapObjectTypes, &ReadMapObjectTypes, 0),
            Runtime::New<TableFileLoad>(kSceneObjectDefs, &ReadSceneObjectDefs, 0),
            Runtime::New<TableFileLoad>(kSceneUnits, &ReadSceneUnits, 0)};
}
