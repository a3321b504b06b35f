// ActionAnimation: the animation state kind that the world presentation plays on a character for
// an action code as the game's records carry it. Codes 0 to 16 have their kinds (8 and 14 share
// kind 9, no code gives kind 15); every other code gives 0, the resting state. Static and pure.
#pragma once

#include <cstdint>

class ActionAnimation
{
public:
    static constexpr int32_t kRestingState = 0;

    static int32_t AnimatorStateOfAction(int32_t code);
};
