// Creation of the one graphics device of the process. The host's graphics start-up calls
// `CreateGfxDevice` once, after it chose the rendering API and before the engine's graphics
// initialisation; a false result ends the start. The host's own functions (its API choice, frame
// presentation and rendering-context calls) reach the graphics layer through one record,
// `GfxHostServices`, that the host installs before `CreateGfxDevice`; an entry left null stands
// for the fallback given with it. The OpenGL ES and Metal device layers install their device
// creators; while none is installed an OpenGL renderer gets the null device and Metal none.
// Main thread only.
#pragma once

#include <cstdint>

class GfxDevice;
struct NuvraFrameStats;

struct GfxHostServices
{
    // The rendering API the host chose: 2 OpenGL ES 2, 3 OpenGL ES 3, 4 Metal; 0 before the choice
    // (null: 0).
    int (*getRenderingApi)();
    // Presents the frame with its statistics (null: nothing is presented).
    void (*presentFrame)(const NuvraFrameStats& stats);
    // Makes the main GL context current on the calling thread (null: false).
    bool (*acquireMainContext)();
    // Whether the context is usable, and whether it was recreated (null: usable, not recreated).
    bool (*checkContextLost)(bool& recreated);
    // Creates the master GL context for API 2 or 3 and makes the main context current; whether a
    // context exists (null: false).
    bool (*createMasterGraphicsContext)(int api);
    // The platform rendering context current on the calling thread (null: none).
    void* (*getCurrentGLContext)();
    // Releases the present path's blit program (null: nothing); called by the OpenGL ES device
    // when it is destroyed.
    void (*releasePresentBlitProgram)();
    // The device's physical memory in megabytes, 0 when it cannot be read (null: the system's
    // figure, `GetPhysicalMemoryMB`).
    int (*getPhysicalMemoryMB)();
};

GfxHostServices& GetGfxHostServices();
// Replaces the whole record (a zeroed record removes every entry).
void SetGfxHostServices(const GfxHostServices& services);

// Device creation flags of `CreateDeviceOrClient`.
enum GfxDeviceCreationFlags : uint32_t
{
    kGfxCreateThreaded = 1,
    kGfxCreatePassThrough = 2,
    kGfxCreateDirect = 4,
    kGfxCreateClientOnly = 8,
    kGfxCreateForceUnthreaded = 16,
};

// Creators of the concrete devices (allocated under the device label, initialised; null on
// failure). The OpenGL ES creator receives the level request.
using GfxGLESDeviceCreator = GfxDevice* (*)(int levelRequest);
using GfxMetalDeviceCreator = GfxDevice* (*)();
void SetGLESGfxDeviceCreator(GfxGLESDeviceCreator creator);
void SetMetalGfxDeviceCreator(GfxMetalDeviceCreator creator);
// Makes a command client for the renderer and creation flags, with the worker and the real device
// behind it (the threaded device layer installs it); null when none could be made. Without a
// creator the client path yields no device.
using GfxDeviceClientCreator = GfxDevice* (*)(int32_t renderer, uint32_t flags);
void SetGfxDeviceClientCreator(GfxDeviceClientCreator creator);

// The host asks for the threaded device (a command client in front of the real device, which
// runs on its own render thread); taken by `CreateGfxDevice` only while a client creator is
// installed. Off by default: the device is created directly.
void SetThreadedGfxDeviceRequested(bool requested);
bool IsThreadedGfxDeviceRequested();

// The renderer id for a host API choice: 2 -> 8, 3 -> 11, 4 -> 16, anything else -> 4.
int32_t GetRendererForRenderingApi(int api);
// Whether the device wants a render thread: more than one processor and neither "batchmode" nor
// "automated" on the command line.
bool ComputeGfxThreadingWish();

// Creates the global device for the host's API choice and the texture id map; true when a
// device exists afterwards. Runs the callbacks registered to run before device creation first;
// once the device is the global device, derives the render-path flags of the capability record
// (`GraphicsCaps::FinishDerivedFlags`).
bool CreateGfxDevice();
GfxDevice* CreateDeviceOrClient(int32_t renderer, uint32_t flags);
GfxDevice* CreateRealGfxDevice(int32_t renderer, bool passThrough);
