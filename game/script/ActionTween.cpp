/*
 * Records scripted action steps in a tween sequence, where they hold time and data but animate
 * nothing. NewSequence makes the sequence with its lead-in, then AddStep appends one tween for
 * each step. A step's tween runs a dummy value from 0 to 1, and its target is a private copy of
 * the step, so later changes to the caller's step do not reach the sequence.
 */
#include "game/script/ActionTween.h"

#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"

#include <algorithm>

namespace
{
void StepStartValue(System::Object*, float* values)
{
    values[0] = 0.0f;
}

// The tween still produces a value while it plays; it is dropped here because a step only has to
// take up its time.
void StepWrite(System::Object*, const float*)
{
}
} // namespace

ActionTweenStep* ActionTweenStep::New(uint8_t kind, uint16_t subjectId, uint16_t parameter, int32_t durationMs,
                                      uint16_t flags)
{
    auto* step = Runtime::New<ActionTweenStep>();
    step->kind = kind;
    step->subjectId = subjectId;
    step->parameter = parameter;
    step->durationMs = durationMs;
    step->flags = flags;
    step->arguments = System::ArrayOf<int32_t>::New(kArgumentCount);
    return step;
}

ActionTweenStep* ActionTweenStep::Copy() const
{
    ActionTweenStep* copy = New(kind, subjectId, parameter, durationMs, flags);
    // A null array counts as no values and a longer one is cut at ten. With 3 given, entries 0 to
    // 2 are copied and the other seven keep the 0 of the new array.
    const int32_t given = arguments != nullptr ? std::min(arguments->GetLength(), kArgumentCount) : 0;
    for (int32_t i = 0; i < given; ++i)
        copy->arguments->At(i) = arguments->At(i);
    return copy;
}

void ActionTweenStep::RegisterClass(Runtime::ClassBuilder<ActionTweenStep>& builder)
{
    builder.Field("kind", &ActionTweenStep::kind);
    builder.Field("subjectId", &ActionTweenStep::subjectId);
    builder.Field("parameter", &ActionTweenStep::parameter);
    builder.Field("durationMs", &ActionTweenStep::durationMs);
    builder.Field("flags", &ActionTweenStep::flags);
    builder.Field("arguments", &ActionTweenStep::arguments);
}

DG::Tweening::Sequence* ActionTween::NewSequence()
{
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    sequence->AppendInterval(kLeadInSeconds);
    return sequence;
}

DG::Tweening::Tween* ActionTween::AddStep(DG::Tweening::Sequence* sequence, const ActionTweenStep* step)
{
    if (sequence == nullptr || step == nullptr)
        return nullptr;
    ActionTweenStep* record = step->Copy();
    // A negative duration is raised to 0 before the division; 1500 ms becomes 1.5 seconds.
    const float seconds = static_cast<float>(std::max(record->durationMs, 0)) / 1000.0f;
    DG::Tweening::Tween* tween = DG::Tweening::DOTween::To(record, &StepStartValue, &StepWrite, 1.0f, seconds);
    // The child count shows whether the sequence took the tween. One that was not taken is killed,
    // or it would go on playing by itself outside the sequence.
    const int32_t before = sequence->GetChildCount();
    sequence->Append(tween);
    if (sequence->GetChildCount() == before)
    {
        tween->Kill();
        return nullptr;
    }
    return tween;
}
