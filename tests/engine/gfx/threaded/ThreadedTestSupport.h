// A command client made the way the device creation makes it (threaded, or pass-through with a
// worker that has no thread), in front of a `RecordingRealDevice`, and installed as the global
// device for the test's life.
#pragma once

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "tests/engine/gfx/threaded/RecordingRealDevice.h"

#include <string>
#include <vector>

class ClientSetup
{
public:
    explicit ClientSetup(bool threaded)
    {
        DestroyGfxDevice();
        InstallRecordingRealDevice();
        InstallThreadedGfxDevice();
        const uint32_t flags = threaded ? kGfxCreateThreaded : kGfxCreatePassThrough;
        client = static_cast<GfxDeviceClient*>(CreateDeviceOrClient(kGfxRendererOpenGLES3x, flags));
        if (client != nullptr)
            SetGfxDevice(client);
        real = g_RecordingDevice;
    }
    ~ClientSetup()
    {
        DestroyGfxDevice();
        SetGfxThreadingMode(0);
        SetGLESGfxDeviceCreator(nullptr);
        SetGfxDeviceClientCreator(nullptr);
    }
    ClientSetup(const ClientSetup&) = delete;
    ClientSetup& operator=(const ClientSetup&) = delete;

    // The real device's calls so far, after the worker has caught up; without the ownership
    // hand-overs.
    std::vector<std::string> Calls()
    {
        client->FinishRendering();
        std::vector<std::string> calls;
        for (const std::string& line : real->Log())
        {
            if (line != "FinishRendering" && line.find("ThreadOwnership") == std::string::npos)
                calls.push_back(line);
        }
        return calls;
    }

    GfxDeviceClient* client = nullptr;
    RecordingRealDevice* real = nullptr;
};
