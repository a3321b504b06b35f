#include "game/features/slotboard/SlotBoardMgr.h"

// The slot board.
void RegisterSlotboard()
{
    RegisterSlotBoardClasses();
}
