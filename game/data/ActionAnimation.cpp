/*
 * Looks a code up in a table behind a range check: code 4 gives 13, codes -1 and 17 give 0.
 */
#include "game/data/ActionAnimation.h"

#include <iterator>

int32_t ActionAnimation::AnimatorStateOfAction(int32_t code)
{
    static constexpr int32_t kStates[] = {0, 1, 4, 12, 13, 5, 7, 8, 9, 6, 2, 3, 10, 11, 9, 14, 16};
    if (code < 0 || code >= static_cast<int32_t>(std::size(kStates)))
        return kRestingState;
    return kStates[code];
}
