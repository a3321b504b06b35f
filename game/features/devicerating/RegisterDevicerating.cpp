#include "game/features/devicerating/DeviceCapabilityMgr.h"
#include "game/framework/cache/PictureCache.h"

// The device's rating, which picks the picture cache's tier.
void RegisterDevicerating()
{
    RegisterDeviceCapabilityClasses();
    PictureCache::SetTierSource(&DeviceCapabilityMgr::GetGraphicsLevel);
}
