// The motion map: the animation state kind an actor plays for a motion code (0-16) of the event
// scripts (slot 220, the objects' motions, the timed choice's animation); 0 for any other code.
#pragma once

#include <cstdint>

inline int32_t MotionStateKind(int32_t code)
{
    constexpr int32_t kKinds[] = {0, 1, 4, 12, 13, 5, 7, 8, 9, 6, 2, 3, 10, 11, 9, 14, 16};
    return code >= 0 && code <= 16 ? kKinds[code] : 0;
}
