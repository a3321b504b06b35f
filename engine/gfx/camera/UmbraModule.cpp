/*
 * Holds the process-wide module pointer without owning it, and reads bytes and portals straight
 * from the data struct, accepting null data.
 */
#include "engine/gfx/camera/UmbraModule.h"

#include "platform/kits/occlusion/OcclusionRuntime.h"

namespace
{
UmbraModule* gUmbraModule = nullptr;
} // namespace

UmbraModule* GetUmbraModule()
{
    return gUmbraModule;
}

void SetUmbraModule(UmbraModule* module)
{
    gUmbraModule = module;
}

UmbraModule::~UmbraModule() = default;

const uint8_t* UmbraModule::GetOcclusionDataBytes(const OcclusionData* data)
{
    return data != nullptr && !data->bytes.empty() ? data->bytes.data() : nullptr;
}

int UmbraModule::GetPortalCount(const OcclusionData* data)
{
    return data != nullptr ? int(data->portals.size()) : 0;
}

int32_t UmbraModule::GetPortalUserNumber(const OcclusionData* data, int portalIndex)
{
    // The negative test precedes the cast to size_t, which would make -1 a huge index. With 3
    // portals, index 3 returns -1.
    if (data == nullptr || portalIndex < 0 || size_t(portalIndex) >= data->portals.size())
        return -1;
    return int32_t(data->portals[size_t(portalIndex)].userNumber);
}
