#include "game/features/entryupgrade/EntryUpgradeMgr.h"

// The entryupgrade managers' classes.
void RegisterEntryupgrade()
{
    RegisterEntryUpgradeClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterEntryupgradeHandlers()
{
    EntryUpgradeMgr::RegisterHandlers();
}
