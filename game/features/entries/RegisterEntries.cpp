#include "game/features/entries/EntryListMgr.h"
#include "game/features/playerdata/PlayerDataHandlers.h"

// The entries managers' classes.
void RegisterEntries()
{
    RegisterEntryListClasses();
    PlayerDataHandlers::SetUnitTableListener(&EntryListMgr::OnUnitTableMessage);
    PlayerDataHandlers::SetTreePointsListener(&EntryListMgr::OnTreePointsStored);
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterEntriesHandlers()
{
    EntryListMgr::RegisterHandlers();
}
