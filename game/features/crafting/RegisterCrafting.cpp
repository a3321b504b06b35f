#include "game/features/bag/BagMgr.h"
#include "game/features/crafting/CraftMgr.h"

// The crafting.
void RegisterCrafting()
{
    BagMgr::SetWindow91ListBuilder(&CraftMgr::HeldEntriesOf);
}
