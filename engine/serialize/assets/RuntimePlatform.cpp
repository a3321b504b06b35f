/*
 * Answers the platform queries with constants, so the results never change during a run.
 */
#include "engine/serialize/assets/RuntimePlatform.h"

namespace
{
constexpr int kRuntimePlatformIPhonePlayer = 8;
} // namespace

int GetRuntimePlatform()
{
    return kRuntimePlatformIPhonePlayer;
}

bool SupportsAccelerometer()
{
    return true;
}

bool SupportsLocationService()
{
    return true;
}
