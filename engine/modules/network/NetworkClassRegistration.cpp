/*
 * Hands the class registry the RegisterClassRecord function of the network view, the network
 * manager and the master server interface, each under its class ID, so that the registry can call
 * them later; the other callback slots stay null.
 */
#include "engine/modules/network/NetworkClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/modules/network/MasterServerInterface.h"
#include "engine/modules/network/NetworkManager.h"
#include "engine/modules/network/NetworkView.h"

void RegisterNetworkClassCallbacks()
{
    using namespace Nuvra;
    RegisterClassCallback(NetworkView::kClassID, &NetworkView::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(NetworkManager::kClassID, &NetworkManager::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(MasterServerInterface::kClassID, &MasterServerInterface::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
}
