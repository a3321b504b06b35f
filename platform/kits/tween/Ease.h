// The easing curves of the tweening library: `Ease` names a curve by the library's number and
// `EaseManager::Evaluate` maps elapsed time over a duration to an eased fraction. Built so far:
// linear (1), out-sine (3), out-quad (6, our default ease), in-cubic (8), in-out-cubic (10),
// in-out-quart (13), out-quint (15), out-expo (18) and in-out back (28, overshoot 1.70158, about
// 10% past both ends) and out-bounce (30: three falling bounces of 1/4, 1/16 and 1/64). Every curve gives exactly 0 at the start and exactly 1 at
// the end; unset (0) and numbers not built here ease as the default. Pure functions; any thread.
#pragma once

#include <cstdint>

namespace DG::Tweening
{
enum class Ease : int32_t
{
    Unset = 0,
    Linear = 1,
    OutSine = 3,
    OutQuad = 6,
    InCubic = 8,
    InOutCubic = 10,
    InOutQuart = 13,
    OutQuint = 15,
    OutExpo = 18,
    InOutBack = 28,
    OutBounce = 30,
};

class EaseManager
{
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;
    static constexpr float kBackOvershoot = 1.70158f;

    // The eased fraction at time (0 to duration); a duration of 0 or less gives 1.
    static float Evaluate(Ease ease, float time, float duration);
};
} // namespace DG::Tweening
