#include "game/features/unlocks/UnlockListMgr.h"

// The unlock list.
void RegisterUnlocks()
{
    RegisterUnlockListClasses();
}
