#include "game/features/rewards/ItemDialogMgr.h"

// The rewards managers' classes.
void RegisterRewards()
{
    RegisterItemDialogClasses();
}
