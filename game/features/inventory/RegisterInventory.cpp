#include "game/features/inventory/RowIndexMgr.h"

// The inventory managers' classes.
void RegisterInventory()
{
    RegisterInventoryClasses();
}
