// The webcam device list: the video capture devices the host's camera capture enumerates, in its
// order, each with its name (UTF-8) and whether it faces the user. Names are made unique: a name
// already in the list gets " 1" appended and the search repeats, each further collision appending
// " <next number>" to the name built so far ("Cam", "Cam 1", "Cam 1 2"). The camera capture lives
// in the host, which installs its enumerator at start; without one the list is empty. Main thread.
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
