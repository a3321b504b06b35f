// One GUI input event as the platform's input reports it: the mouse (or emulated mouse) moving,
// dragging and pressing buttons. Positions have their origin at the top left of the screen.
#pragma once

#include <cstdint>

struct InputEvent
{
    enum Type : int32_t
    {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2,
        kMouseDrag = 3,
        kIgnore = 11,
        kIgnoreOther = 16,
    };

    int32_t type = kIgnore;
    int32_t button = 0;
    float position[2] = {0.0f, 0.0f};
    float delta[2] = {0.0f, 0.0f};
    float pressure = 0.0f;
    int32_t clickCount = 0;
    int32_t modifiers = 0;
    int32_t character = 0;
    int32_t keyCode = 0;
};
