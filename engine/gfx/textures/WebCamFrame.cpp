/*
 * Keeps just the newest native texture in the record: frames arriving before the texture adopts
 * one replace each other, and framesReceived still counts them.
 */
#include "engine/gfx/textures/WebCamFrame.h"

#include "engine/gfx/device/GfxDevice.h"

void WebCamTextureReceiveFrame(uintptr_t textureName, void* record)
{
    auto* frame = static_cast<WebCamFrameRecord*>(record);
    if (frame == nullptr)
        return;
    frame->textureName = textureName;
    frame->newFrame = true;
    frame->frameRead = false;
    ++frame->framesReceived;
    if (frame->textureID != 0 && IsGfxDeviceCreated())
        GetGfxDevice().RegisterNativeTexture(frame->textureID, static_cast<intptr_t>(textureName), 2);
}
