// The webcam device list: the video capture devices the host's camera capture enumerates, in its
// order, each with its name (UTF-8) and whether it faces the user. Names are made unique: a name
// already in the list gets " 1" appended and the search repeats, each further collision appending
// " <next number>" to the name built so far ("Cam", "Cam 1", "Cam 1 2"). The camera capture lives
// in the host, which installs its enumerator and its capture operations at start; without an
// enumerator the list is empty, and without capture operations no capture can be made. Main thread.
#pragma once

#include <string>
#include <vector>

struct WebCamDeviceEntry
{
    std::string name;
    bool frontFacing = false;
};

using CameraDeviceVisitor = void (*)(void* context, const char* name, int isFrontFacing);
using CameraDeviceEnumerator = void (*)(CameraDeviceVisitor visitor, void* context);

void SetCameraDeviceEnumerator(CameraDeviceEnumerator enumerator);
std::vector<WebCamDeviceEntry> BuildWebCamDeviceList();

// The host's camera capture operations the webcam texture drives. `init` answers the controller
// (owned by the caller until `stop`, which releases it) or null; it stores `frameRecord` as the
// controller's user data. `readToMemory` copies the current frame, bottom row first, as 32-bit
// blue, green, red, alpha pixels into width * height * 4 bytes (nothing when the size is not the
// current one). `bindPlaceholder` (may be null) registers the Metal device's shared 4 x 4
// placeholder under a texture id, which a started capture shows until its first frame.
struct CameraCaptureFunctions
{
    void* (*init)(int deviceIndex, int width, int height, int fps, void* frameRecord);
    void (*start)(void* controller);
    void (*pause)(void* controller);
    void (*stop)(void* controller);
    void (*extents)(void* controller, int* width, int* height);
    void (*readToMemory)(void* controller, void* destination, int width, int height);
    int (*videoRotationDeg)(void* controller);
    int (*isFlipped)(void* controller);
    void (*bindPlaceholder)(int textureID);
};

// Null removes them. The record is not copied: it must outlive its installation.
void SetCameraCaptureFunctions(const CameraCaptureFunctions* functions);
const CameraCaptureFunctions* GetCameraCaptureFunctions();
