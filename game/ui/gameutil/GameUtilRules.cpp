// GameUtil's game-rule queries over the data tables.
#include "game/data/DataMgr.h"
#include "game/lib/generic/ConvertUtil.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/ui/gameutil/GameUtil.h"

bool GameUtil::HasSceneFlag(const MapSceneRow& scene, int32_t flag)
{
    // The cast changes the type the helper takes, not the bits being tested.
    return ConvertUtil::IsBitSet32(static_cast<int32_t>(scene.sceneFlags), flag);
}

// Goes from the row to its scene id, then to the scene's record, and leaves the test to
// HasSceneFlag.
bool GameUtil::RowHasSceneFlag(uint16_t rowId, int32_t flag)
{
    DataMgr* data = DataMgr::get_Instance();
    return HasSceneFlag(data->GetMapScene(data->FindMapRow(rowId).sceneId), flag);
}
