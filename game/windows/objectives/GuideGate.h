// GuideGate: the gate of the first-play guide. IsPending holds while the player's flag 1996 (the
// guide done) is not set. Main thread.
// Block 1 of the game's features.
#pragma once

#include <cstdint>

class GuideGate
{
public:
    static constexpr int32_t kGuideDoneFlag = 1996;

    static bool IsPending();
};
