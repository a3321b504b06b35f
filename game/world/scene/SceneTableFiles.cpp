#include "game/world/scene/SceneTableFiles.h"

#include "game/data/tables/TableFileLoad.h"
#include "game/data/tables/TableFileRows.h"
#include "game/world/scene/MapObjectTypeTable.h"
#include "game/world/scene/SceneObjectDefTable.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"

namespace
{
bool ReadMapObjectTypes(int32_t, const uint8_t* bytes, size_t length)
{
    std::vector<MapObjectTypeRecord> rows;
    if (!TableFileRows::Read(SceneTableFiles::kMapObjectTypes, bytes, length, rows))
        return false;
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
} // namespace

std::vector<TableFileLoad*> SceneTableFiles::Loads()
{
    return {Runtime::New<TableFileLoad>(kMapObjectTypes, &ReadMapObjectTypes, 0),
            Runtime::New<TableFileLoad>(kSceneObjectDefs, &ReadSceneObjectDefs, 0)};
}
