#include "game/features/territory/TerritoryMgr.h"

// The territory's manager.
void RegisterTerritory()
{
    RegisterTerritoryClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterTerritoryHandlers()
{
    TerritoryMgr::RegisterHandlers();
}
