#include "game/world/scene/WorldCellMgr.h"

#include "platform/runtime/ClassBuilder.h"

void WorldCellMgr::EnterCell(uint16_t key)
{
    if (currentCell == key)
        return;
    previousCell = currentCell;
    currentCell = key;
}

void WorldCellMgr::LeaveCell(uint16_t key)
{
    if (previousCell == key)
        return;
    currentCell = previousCell;
}

void WorldCellMgr::RegisterClass(Runtime::ClassBuilder<WorldCellMgr>& builder)
{
    builder.Field("currentCell", &WorldCellMgr::currentCell);
    builder.Field("previousCell", &WorldCellMgr::previousCell);
    builder.Field("cellsReady", &WorldCellMgr::cellsReady);
}
