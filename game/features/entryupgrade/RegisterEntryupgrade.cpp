#include "game/features/entryupgrade/EntryUpgradeMgr.h"

// The entryupgrade managers' classes.
void RegisterEntryupgrade()
{
    RegisterEntryUpgradeClasses();
}
