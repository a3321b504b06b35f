/*
 * Holds the host's camera enumerator and capture functions in two file-wide pointers. The device
 * list is built by passing AddDevice to the enumerator, which hands the list back as the context.
 */
#include "engine/gfx/textures/WebCamDevices.h"

#include <algorithm>

namespace
{
CameraDeviceEnumerator g_Enumerator = nullptr;
const CameraCaptureFunctions* g_Capture = nullptr;

bool Listed(const std::vector<WebCamDeviceEntry>& list, const std::string& name)
{
    return std::any_of(list.begin(), list.end(), [&](const WebCamDeviceEntry& entry) { return entry.name == name; });
}

void AddDevice(void* context, const char* name, int isFrontFacing)
{
    std::vector<WebCamDeviceEntry>& list = *static_cast<std::vector<WebCamDeviceEntry>*>(context);
    std::string unique = name != nullptr ? name : "";
    // The whole list is searched again after each append, so the name finally added cannot equal
    // one already listed; a null name starts as an empty string.
    for (int n = 1; Listed(list, unique); ++n)
        unique += " " + std::to_string(n);
    list.push_back({unique, isFrontFacing != 0});
}
} // namespace

void SetCameraDeviceEnumerator(CameraDeviceEnumerator enumerator)
{
    g_Enumerator = enumerator;
}

std::vector<WebCamDeviceEntry> BuildWebCamDeviceList()
{
    std::vector<WebCamDeviceEntry> list;
    if (g_Enumerator != nullptr)
        g_Enumerator(&AddDevice, &list);
    return list;
}

void SetCameraCaptureFunctions(const CameraCaptureFunctions* functions)
{
    g_Capture = functions;
}

const CameraCaptureFunctions* GetCameraCaptureFunctions()
{
    return g_Capture;
}
