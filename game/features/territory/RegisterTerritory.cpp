#include "game/features/territory/TerritoryMgr.h"

// The territory's manager.
void RegisterTerritory()
{
    RegisterTerritoryClasses();
}
