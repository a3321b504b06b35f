#include "engine/modules/navigation/NavigationClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/modules/navigation/NavMeshAgent.h"
#include "engine/modules/navigation/NavMeshAreas.h"
#include "engine/modules/navigation/NavMeshData.h"
#include "engine/modules/navigation/NavMeshObstacle.h"
#include "engine/modules/navigation/NavMeshSettings.h"

void RegisterNavigationClassCallbacks()
{
    using namespace Nuvra;
    RegisterClassCallback(NavMeshAreas::kClassID, &NavMeshAreas::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(NavMeshData::kClassID, &NavMeshData::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(NavMeshObsolete::kClassID, &NavMeshObsolete::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(NavMeshAgent::kClassID, &NavMeshAgent::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(NavMeshSettings::kClassID, &NavMeshSettings::RegisterClassRecord, &InitializeNavigationModule,
                          nullptr, &CleanupNavigationModule);
    RegisterClassCallback(NavMeshObstacle::kClassID, &NavMeshObstacle::RegisterClassRecord, nullptr, nullptr, nullptr);
}
