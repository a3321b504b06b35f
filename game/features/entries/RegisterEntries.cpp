#include "game/features/entries/EntryListMgr.h"

// The entries managers' classes.
void RegisterEntries()
{
    RegisterEntryListClasses();
}
