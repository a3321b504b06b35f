#include "game/features/inventory/PlayerRowHandlers.h"
#include "game/features/inventory/RowIndexMgr.h"

// The inventory managers' classes.
void RegisterInventory()
{
    RegisterInventoryClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterInventoryHandlers()
{
    PlayerRowHandlers::Register();
}
