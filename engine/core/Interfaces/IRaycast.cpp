/*
 * Shares one raycast pointer globally; setting null uninstalls it.
 */
#include "engine/core/Interfaces/IRaycast.h"

namespace
{
IRaycast* gRaycast = nullptr;
}

IRaycast* GetIRaycast()
{
    return gRaycast;
}

void SetIRaycast(IRaycast* raycast)
{
    gRaycast = raycast;
}
