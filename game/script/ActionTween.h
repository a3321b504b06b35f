// ActionTween: static helpers over a tween sequence of scripted actions.
// - NewSequence: a new sequence (playing, as every new tween) that starts with a 0.1-second wait.
// - AddStep (sequence, step): appends one scripted action step. The step is a tween of the
//   step's duration (milliseconds; 0 or less takes no time) whose target is the step's record
//   (ActionTweenStep, a copy of what was given, its arguments copied too), so the steps a
//   sequence holds can be read back from its children. The step's kind, subject, parameter,
//   flags and arguments are kept as given; playing it takes its time. Null sequence: nothing.
// Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace DG::Tweening
{
class Sequence;
class Tween;
} // namespace DG::Tweening

// One scripted action step: kind, subject id, parameter, duration in milliseconds, flags and ten
// 32-bit arguments. A managed object; Copy makes one with its own argument array (the first ten
// of the given ones, the rest 0).
class ActionTweenStep final : public System::Object
{
public:
    static constexpr int32_t kArgumentCount = 10;

    ActionTweenStep() {}

    static ActionTweenStep* New(uint8_t kind, uint16_t subjectId, uint16_t parameter, int32_t durationMs, uint16_t flags);
    ActionTweenStep* Copy() const;

    uint8_t kind = 0;
    uint16_t subjectId = 0;
    uint16_t parameter = 0;
    int32_t durationMs = 0;
    uint16_t flags = 0;
    System::ArrayOf<int32_t>* arguments = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ActionTweenStep>& builder);
};

class ActionTween
{
public:
    static constexpr float kLeadInSeconds = 0.1f;

    static DG::Tweening::Sequence* NewSequence();
    // The appended step's tween (null when nothing was appended).
    static DG::Tweening::Tween* AddStep(DG::Tweening::Sequence* sequence, const ActionTweenStep* step);
};
