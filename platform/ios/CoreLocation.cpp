/*
 * Keeps a list of live managers, joined in the constructor and left in the destructor, and passes
 * each location or heading to the delegates of those updating.
 */
#include "platform/ios/CoreLocation.h"

#include <algorithm>

namespace
{
std::vector<CLLocationManager*>& LiveManagers()
{
    // Allocated once and not freed, so a manager destroyed during program exit still finds the
    // list.
    static auto* managers = new std::vector<CLLocationManager*>();
    return *managers;
}
} // namespace

CLLocationManager::CLLocationManager()
{
    LiveManagers().push_back(this);
}

CLLocationManager::~CLLocationManager()
{
    std::vector<CLLocationManager*>& managers = LiveManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

void CLLocationManager::deliverLocation(const CLLocation& location)
{
    // Walks a copy, because a delegate that creates a manager would otherwise grow the list
    // mid-loop; the new manager misses this delivery.
    for (CLLocationManager* manager : std::vector<CLLocationManager*>(LiveManagers()))
    {
        if (manager->m_Location && manager->delegate != nullptr)
            manager->delegate->didUpdateLocations(*manager, {location});
    }
}

void CLLocationManager::deliverHeading(const CLHeading& heading)
{
    for (CLLocationManager* manager : std::vector<CLLocationManager*>(LiveManagers()))
    {
        if (manager->m_Heading && manager->delegate != nullptr)
            manager->delegate->didUpdateHeading(*manager, heading);
    }
}
