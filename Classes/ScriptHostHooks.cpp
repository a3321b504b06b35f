// The host's answers to the scripting API's host services: the device facts, the advertising
// answers and the full-screen movie of this host. Touches, the mouse, opening URLs and the
// on-screen keyboard keep the engine's own answers: the headless host has none of them.
#include "Classes/DeviceFacts.h"
#include "Classes/PlatformHelpers.h"
#include "Classes/PlayerEntryPoints.h"
#include "engine/scripting/bindings/ScriptHostServices.h"

#include <string>

namespace
{
std::string TextOrEmpty(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::string HostDeviceName()
{
    return TextOrEmpty(GetDeviceName());
}
std::string HostDeviceModel()
{
    return TextOrEmpty(GetDeviceModel());
}
std::string HostDeviceUniqueIdentifier()
{
    return TextOrEmpty(GetDeviceUniqueIdentifier());
}
std::string HostAdvertisingIdentifier()
{
    return TextOrEmpty(QueryAdvertisingIdentifier());
}
bool HostAdvertisingTracking()
{
    return IsAdvertisingTrackingEnabled();
}
void HostPlayMovie(const char* path, const uint8_t color[4], int32_t controlMode, int32_t scalingMode)
{
    PlayFullScreenMovieImpl(path, color, controlMode, scalingMode);
}
} // namespace

void InstallScriptHostHooks()
{
    Scripting::Bindings::ScriptHostServices services;
    services.deviceName = &HostDeviceName;
    services.deviceModel = &HostDeviceModel;
    services.deviceUniqueIdentifier = &HostDeviceUniqueIdentifier;
    services.advertisingIdentifier = &HostAdvertisingIdentifier;
    services.advertisingTrackingEnabled = &HostAdvertisingTracking;
    services.playFullScreenMovie = &HostPlayMovie;
    Scripting::Bindings::SetScriptHostServices(&services);
}
