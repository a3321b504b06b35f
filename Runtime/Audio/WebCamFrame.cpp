/*
 * Overwrites the record with the newest frame; `framesReceived` also counts frames replaced before
 * being taken.
 */
#include "Runtime/Audio/WebCamFrame.h"

void WebCamTextureReceiveFrame(uintptr_t textureName, void* record)
{
    auto* frame = static_cast<WebCamFrameRecord*>(record);
    if (frame == nullptr)
        return;
    frame->textureName = textureName;
    frame->newFrame = true;
    ++frame->framesReceived;
}
