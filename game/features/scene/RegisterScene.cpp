#include "game/data/tables/ModelRecordTable.h"
#include "game/features/scene/SceneMgr.h"

// The scene feature: the appearance rule of a scene takes its looks from the model record table.
void RegisterScene()
{
    SceneMgr::SetAppearanceModelSource(&ModelRecordTable::GetModelRecord);
}
