#include "game/features/items/ItemTipMgr.h"

// The items managers' classes.
void RegisterItems()
{
    RegisterItemClasses();
}
