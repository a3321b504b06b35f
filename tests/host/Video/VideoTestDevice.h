// The engine's OpenGL ES device of the video and camera tests, over the host's main context: the
// texture cache makes its textures through it. `CameraTest` is the fixture of the camera tests: an
// empty main run loop, camera access authorised, OpenGL ES 3 chosen with the main context current
// and the device made; afterwards no camera and no context.
#pragma once

#include <gtest/gtest.h>

class GfxDeviceGLES;

class CameraTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// Makes the device on first use (the main context must be current); a later call forgets the
// device's cached GL state, since a test may have replaced the main context since.
GfxDeviceGLES& UseVideoTestDevice();
