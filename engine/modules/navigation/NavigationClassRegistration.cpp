#include "engine/modules/navigation/NavigationClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/modules/navigation/NavMeshAreas.h"

void RegisterNavigationClassCallbacks()
{
    RegisterClassCallback(Nuvra::NavMeshAreas::kClassID, &Nuvra::NavMeshAreas::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
}
