// Tweener: a tween of one to three float values of a target, read and written through a getter
// and a setter (the shortcuts over engine objects supply them). At its start it reads the start
// values; each frame it writes start + (end - start) × ease; at the end it writes the end values
// exactly. Rotate mode Fast (0) treats the values as Euler angles and turns each axis the shorter
// way (a half turn goes forward). Snapping rounds the written values to whole numbers. A shake
// (`CreateShake`) swings the values about their start by up to the strength, `vibrato` swings over
// its duration, fading out towards the end, the axes out of step by `randomness` degrees each,
// and ends on the start values exactly. Managed object; main thread.
#pragma once

#include "platform/kits/tween/Tween.h"

namespace DG::Tweening
{
enum class RotateMode : int32_t
{
    Fast = 0,
};

// Reads the target's current values into values (as many as the tweener has).
using TweenGetter = void (*)(System::Object* target, float* values);
// Writes values to the target.
using TweenSetter = void (*)(System::Object* target, const float* values);

class Tweener final : public Tween
{
public:
    static constexpr int32_t kMaxValues = 3;

    Tweener() {}

    // A tweener of count values (clamped to 1 to 3); the caller tracks it with the manager.
    static Tweener* Create(System::Object* target, TweenGetter getter, TweenSetter setter, const float* endValues,
                           int32_t count, float duration);

    // A shake of count values (clamped to 1 to 3) by strength; vibrato below 1 counts as 1.
    static Tweener* CreateShake(System::Object* target, TweenGetter getter, TweenSetter setter, const float* strength,
                                int32_t count, float duration, int32_t vibrato, float randomness);

    Tweener* SetSnapping(bool value);
    Tweener* SetRotateMode(RotateMode mode);
    int32_t GetValueCount() const { return count; }
    float GetStartValue(int32_t index) const { return startValues[index]; }
    float GetEndValue(int32_t index) const { return endValues[index]; }

    static void RegisterClass(Runtime::ClassBuilder<Tweener>& builder);

protected:
    void Startup() override;
    void ApplyPosition(float position, bool rewinding) override;

private:
    TweenGetter getter = nullptr;
    TweenSetter setter = nullptr;
    float startValues[kMaxValues] = {};
    float endValues[kMaxValues] = {};
    float changeValues[kMaxValues] = {};
    int32_t count = 1;
    bool snapping = false;
    bool rotation = false;
    bool shake = false;
    int32_t vibrato = 10;
    float randomness = 90.0f;
};
} // namespace DG::Tweening
