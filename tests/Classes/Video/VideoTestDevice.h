// The engine's OpenGL ES device of the video and camera tests, over the host's main context: the
// texture cache makes its textures through it.
#pragma once

class GfxDeviceGLES;

// Makes the device on first use (the main context must be current); a later call forgets the
// device's cached GL state, since a test may have replaced the main context since.
GfxDeviceGLES& UseVideoTestDevice();
