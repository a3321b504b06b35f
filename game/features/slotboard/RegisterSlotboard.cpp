#include "game/features/slotboard/SlotBoardMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
void ResetSlotBoard()
{
    if (SlotBoardMgr::HasInstance())
        SlotBoardMgr::get_Instance()->Reset();
}
} // namespace

// The slot board.
void RegisterSlotboard()
{
    RegisterSlotBoardClasses();
    AddSessionResetStep({"SlotBoardMgr::Reset", &ResetSlotBoard, 25});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterSlotboardHandlers()
{
    SlotBoardMgr::RegisterHandlers();
}
