/*
 * Hands the class registry the ID, the record function and any start or clean-up hook of seven
 * navigation classes.
 */
#include "engine/modules/navigation/NavigationClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/modules/navigation/NavMeshAgent.h"
#include "engine/modules/navigation/NavMeshAreas.h"
#include "engine/modules/navigation/NavMeshData.h"
#include "engine/modules/navigation/NavMeshObstacle.h"
#include "engine/modules/navigation/NavMeshSettings.h"
#include "engine/modules/navigation/OffMeshLink.h"

void RegisterNavigationClassCallbacks()
{
    using namespace Nuvra;
    RegisterClassCallback(NavMeshAreas::kClassID, &NavMeshAreas::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(NavMeshData::kClassID, &NavMeshData::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(NavMeshObsolete::kClassID, &NavMeshObsolete::RegisterClassRecord, nullptr, nullptr, nullptr);
    // The agent and obstacle classes bring an initialisation hook of their own but no clean-up
    // hook.
    RegisterClassCallback(NavMeshAgent::kClassID, &NavMeshAgent::RegisterClassRecord, &NavMeshAgent::InitializeClass,
                          nullptr, nullptr);
    // The whole module's start and stop hang on this class: its initialisation hook creates the
    // navigation manager and hooks the scene events, and its clean-up hook undoes both.
    RegisterClassCallback(NavMeshSettings::kClassID, &NavMeshSettings::RegisterClassRecord, &InitializeNavigationModule,
                          nullptr, &CleanupNavigationModule);
    RegisterClassCallback(OffMeshLink::kClassID, &OffMeshLink::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(NavMeshObstacle::kClassID, &NavMeshObstacle::RegisterClassRecord,
                          &NavMeshObstacle::InitializeClass, nullptr, nullptr);
}
