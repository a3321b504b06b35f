// The engine's side of the split device's render services: eye textures from the engine's pool of
// temporary render textures (default colour and depth formats, made on the device when the eye
// is first rendered), the side-by-side composition onto the back buffer through the graphics
// settings' stereo blit material, and the settings' stereo mirror blit. Main thread.
#pragma once

struct VRRenderServices;

// The services over the engine's pool and graphics settings.
VRRenderServices GetVREngineRenderServices();
// Installs them for the VR devices (`SetVRRenderServices`).
void InstallVREngineRenderServices();

// A pool texture of that size (created lazily), null when the pool cannot make one.
void* VRGetEngineTempBuffer(int width, int height);
// Back into the pool; null does nothing.
void VRReleaseEngineTempBuffer(void* texture);
// Makes the texture's device surfaces when it has none yet.
void VRCreateEngineTextureOnGPU(void* texture);
// False, and nothing drawn, without the stereo blit material. Otherwise the two eyes side by side
// on the back buffer, with the device's sRGB write turned off for the drawing and put back after.
bool VRCompositeEngineSideBySide(void* leftEye, void* rightEye);
// The graphics settings' stereo mirror blit into the current target.
void VRMirrorEngineBlit(void* leftEye, void* rightEye);
