#include "engine/gfx/lighting/gi/HLRTManager.h"

#include "engine/gfx/lighting/gi/AtlasedSystem.h"

HLRTManager* HLRTManager::Create(const Enlighten::UpdateManagerProperties& properties)
{
    return Geo::GeoNew<HLRTManager>("HLRTManager (properties)", properties);
}

HLRTManager::~HLRTManager()
{
    // The systems call back into the atlases while they are destroyed: release them while this
    // is still an HLRTManager.
    Shutdown();
}

Enlighten::CpuSystem* HLRTManager::CreateSystem(Geo::GeoGuid guid, const Enlighten::SystemView& view)
{
    return Geo::GeoNew<AtlasedSystem>("AtlasedSystem", guid, view);
}
