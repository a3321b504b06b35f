#include "game/features/worldmap/WorldMapMgr.h"

// The world map's manager.
void RegisterWorldmap()
{
    RegisterWorldMapClasses();
}
