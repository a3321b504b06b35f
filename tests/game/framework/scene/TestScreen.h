// A 1024 x 768 screen for the scene tests that measure on the screen (the joystick's radius of 70
// pixels and margin of 80, the cameras' screen rays); a test main installs it with
// SetScreenManager(new TestScreen()).
#pragma once

#include "engine/gfx/ScreenManager.h"

class TestScreen final : public ScreenManager
{
public:
    int GetWidth() const override { return 1024; }
    int GetHeight() const override { return 768; }
};
