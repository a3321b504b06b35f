/*
 * Animates up to kMaxValues floats of a target through a getter and a setter. Create stores the
 * goal, Startup reads the start values and works out the changes when the tween first starts, and
 * ApplyPosition writes the values for a given time. Shakes share these arrays but use them
 * differently, so Startup has to run before a position is applied.
 */
#include "platform/kits/tween/Tweener.h"

#include "platform/runtime/New.h"

#include <algorithm>
#include <cmath>

namespace DG::Tweening
{
Tweener* Tweener::Create(System::Object* target, TweenGetter getter, TweenSetter setter, const float* endValues,
                         int32_t count, float duration)
{
    auto* tweener = Runtime::New<Tweener>();
    tweener->target = target;
    tweener->getter = getter;
    tweener->setter = setter;
    // At least one value is read even for a count of 0, so endValues must hold that many. They are
    // copied, and the caller's array is not needed afterwards.
    tweener->count = std::clamp(count, 1, kMaxValues);
    for (int32_t i = 0; i < tweener->count; ++i)
        tweener->endValues[i] = endValues[i];
    tweener->duration = duration > 0.0f ? duration : 0.0f;
    return tweener;
}

Tweener* Tweener::CreateShake(System::Object* target, TweenGetter getter, TweenSetter setter, const float* strength,
                              int32_t count, float duration, int32_t vibrato, float randomness)
{
    // The strength travels in the end values until Startup moves it to the changes.
    Tweener* tweener = Create(target, getter, setter, strength, count, duration);
    tweener->shake = true;
    tweener->vibrato = vibrato < 1 ? 1 : vibrato;
    tweener->randomness = randomness;
    return tweener;
}

Tweener* Tweener::SetSnapping(bool value)
{
    snapping = value;
    return this;
}

Tweener* Tweener::SetRotateMode(RotateMode)
{
    rotation = true;
    return this;
}

void Tweener::Startup()
{
    if (getter != nullptr)
        getter(target, startValues);
    for (int32_t i = 0; i < count; ++i)
    {
        if (shake)
        {
            // The strength is the swing; the tween starts and ends at the start values.
            changeValues[i] = endValues[i];
            endValues[i] = startValues[i];
            continue;
        }
        float change = endValues[i] - startValues[i];
        if (rotation)
        {
            // The shorter way round, a half turn forward: (-180, 180].
            change = std::fmod(change, 360.0f);
            if (change > 180.0f)
                change -= 360.0f;
            else if (change <= -180.0f)
                change += 360.0f;
        }
        changeValues[i] = change;
    }
}

// The result depends on the position alone, so rewinding needs no case of its own.
void Tweener::ApplyPosition(float at, bool)
{
    if (setter == nullptr)
        return;
    if (shake)
    {
        const float t = duration > 0.0f ? std::min(at / duration, 1.0f) : 1.0f;
        float values[kMaxValues] = {};
        constexpr float kTurn = 6.28318530718f;
        for (int32_t i = 0; i < count; ++i)
        {
            // Randomness acts as degrees of phase shift per value: at 90 the second value runs a
            // quarter turn ahead of the first. Nothing random is drawn, so a replay gives the same
            // motion.
            const float phase = randomness * static_cast<float>(i) * (kTurn / 360.0f);
            const float swing = t >= 1.0f ? 0.0f : std::sin(kTurn * static_cast<float>(vibrato) * t + phase);
            // The swing fades in a straight line: a strength of 2 reaches at most 1 either way at
            // half time. At t = 1 the start value is written exactly.
            values[i] = startValues[i] + changeValues[i] * (1.0f - t) * swing;
        }
        setter(target, values);
        return;
    }
    const float eased = EaseManager::Evaluate(GetEase() == Ease::Unset ? EaseManager::kDefaultEase : GetEase(), at,
                                              duration);
    // Entries past count stay 0 in the array the setter receives.
    float values[kMaxValues] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        // Exact ends avoid rounding error from start plus change. A rotation also lands on the
        // requested angle: 350 to 10 climbs towards 370, then writes 10.
        if (eased == 1.0f)
            values[i] = endValues[i];
        else if (eased == 0.0f)
            values[i] = startValues[i];
        else
            values[i] = startValues[i] + changeValues[i] * eased;
        // Rounds the end values too, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        if (snapping)
            values[i] = std::round(values[i]);
    }
    setter(target, values);
}

void Tweener::RegisterClass(Runtime::ClassBuilder<Tweener>& builder)
{
    builder.Field("count", &Tweener::count);
    builder.Field("snapping", &Tweener::snapping);
}
} // namespace DG::Tweening
