/*
 * Divides elapsed time by duration and bends the resulting fraction with the formula the ease
 * selects, keeping no state between calls.
 */
#include "platform/kits/tween/Ease.h"

#include <cmath>

namespace DG::Tweening
{
namespace
{
constexpr float kHalfPi = 1.57079632679489661923f;
}

float EaseManager::Evaluate(Ease ease, float time, float duration)
{
    // The ends are answered before any formula runs, which also keeps a zero duration out of the
    // division. OutExpo needs this: its formula reaches only 1 - 2^-10, about 0.999, at t = 1.
    if (duration <= 0.0f || time >= duration)
        return 1.0f;
    if (time <= 0.0f)
        return 0.0f;
    float t = time / duration;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InCubic:
        return t * t * t;
    case Ease::InOutCubic:
        // Doubling t lets each half run its own cubic: 0.25 becomes 0.5 and gives 0.0625, while
        // 0.75 becomes 1.5, then -0.5, and gives 0.9375.
        t *= 2.0f;
        if (t < 1.0f)
            return 0.5f * t * t * t;
        t -= 2.0f;
        return 0.5f * (t * t * t + 2.0f);
    case Ease::InOutQuart:
        t *= 2.0f;
        if (t < 1.0f)
            return 0.5f * t * t * t * t;
        t -= 2.0f;
        // A fourth power loses the sign of t, so the second half is flipped by the negative
        // factor.
        return -0.5f * (t * t * t * t - 2.0f);
    case Ease::OutQuint:
        t -= 1.0f;
        return t * t * t * t * t + 1.0f;
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutBack:
    {
        const float s = kBackOvershoot * 1.525f;
        t *= 2.0f;
        if (t < 1.0f)
            return 0.5f * (t * t * ((s + 1.0f) * t - s));
        t -= 2.0f;
        return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    }
    case Ease::OutBounce:
    {
        // Parabolas of one height: the first reaches 1 at 1/2.75, then bounces back up to 1.
        constexpr float k = 7.5625f;
        if (t < 1.0f / 2.75f)
            return k * t * t;
        if (t < 2.0f / 2.75f)
        {
            // Centres the parabola on its lowest point, 0.75; both edges lie 0.5/2.75 away and
            // come back to 1.
            t -= 1.5f / 2.75f;
            return k * t * t + 0.75f;
        }
        if (t < 2.5f / 2.75f)
        {
            t -= 2.25f / 2.75f;
            return k * t * t + 0.9375f;
        }
        t -= 2.625f / 2.75f;
        return k * t * t + 0.984375f;
    }
    case Ease::OutQuad:
    default:
        return -t * (t - 2.0f);
    }
}
} // namespace DG::Tweening
