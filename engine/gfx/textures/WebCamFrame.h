// The webcam texture's capture record: the capture controller, the native texture of the newest
// frame, the owning texture's device texture id, a new-frame flag and a frame-read flag. The
// camera capture keeps a pointer to the record as its user data and hands every frame to
// `WebCamTextureReceiveFrame`; the texture clears the new-frame flag when it adopts the frame and
// sets the frame-read flag when it has copied the frame into its CPU image. Owned by the
// `WebCamTexture`. Main thread.
#pragma once

#include <cstdint>

struct WebCamFrameRecord
{
    void* controller = nullptr;
    uintptr_t textureName = 0;
    int32_t textureID = 0;
    bool newFrame = false;
    bool frameRead = false;
    int32_t framesReceived = 0;
};

// Stores the frame, marks it new and unread, and binds the native texture to the record's
// texture id (2D) on the graphics device, when the record has an id and a device exists.
// `record` is the WebCamFrameRecord given to the capture; null is ignored.
void WebCamTextureReceiveFrame(uintptr_t textureName, void* record);
