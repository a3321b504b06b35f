// The webcam texture's frame record: the capture controller, the texture name of the newest frame,
// the texture's engine id and a new-frame flag. The camera capture hands every frame to
// `WebCamTextureReceiveFrame`, which stores the name and marks the frame new; the texture clears
// the flag when it has taken the frame. Main thread.
#pragma once

#include <cstdint>

struct WebCamFrameRecord
{
    void* controller = nullptr;
    uintptr_t textureName = 0;
    int32_t textureID = 0;
    bool newFrame = false;
    int32_t framesReceived = 0;
};

// `record` is the WebCamFrameRecord given to the capture; null is ignored.
void WebCamTextureReceiveFrame(uintptr_t textureName, void* record);
