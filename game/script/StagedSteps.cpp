/*
 * Turns numbered action arguments into step records and appends them to the caller's sequence. One
 * StepBuilder is refilled between appends, so a field that is not set again carries over from the
 * step before, and the order of the setter calls matters.
 */
#include "game/script/StagedSteps.h"

#include "game/script/ActionArgs.h"
#include "game/script/SequencePlayer.h"
#include "game/script/SequenceStep.h"

namespace
{
// Used when a duration or wait argument is absent, in milliseconds.
constexpr int32_t kDefaultWaitMs = 100;
constexpr int32_t kDefaultLayer = 4;
} // namespace

void ReplacePresentVectorA(StepBuilder& step, System::ArrayOf<int32_t>* v, int32_t first)
{
    step.VectorA(ActionArgs::Or(v, first, step.VectorAX()), ActionArgs::Or(v, first + 1, step.VectorAY()),
                 ActionArgs::Or(v, first + 2, step.VectorAZ()));
}

bool AppendColourFadeSteps(SequencePlayer& sequence, System::ArrayOf<int32_t>* v, int32_t waitArg)
{
    // All eight colour values are checked before the first append, so a false return leaves the
    // sequence as it was.
    for (int32_t n : {6, 7, 8, 9, 11, 12, 13, 14})
        if (!ActionArgs::Present(v, n))
            return false;
    StepBuilder step;
    // The layer argument counts from 1 and the record from 0: a2 = 3 stores 2, while a2 = 11 is
    // out of range and stores 4, which is not reduced by one.
    sequence.AppendStep(step.TargetKind(0)
                            .Command(15)
                            .VectorA(v->At(6), v->At(7), v->At(8))
                            .Extra(1, v->At(9))
                            .VectorB(v->At(11), v->At(12), v->At(13))
                            .Extra(2, v->At(14))
                            .Duration(ActionArgs::Or(v, 1, kDefaultWaitMs))
                            .Extra(0, ActionArgs::Within(v->At(2), 1, 10) ? v->At(2) - 1 : kDefaultLayer)
                            .Get());
    sequence.AppendStep(step.Wait(ActionArgs::Or(v, waitArg, kDefaultWaitMs)).Get());
    return true;
}

void AppendCameraTurnSteps(SequencePlayer& sequence, System::ArrayOf<int32_t>* v)
{
    StepBuilder step;
    sequence.AppendStep(step.TargetKind(3).Command(5).Chain(1).Get());
    // Target kind 3 and chain 1 stay from the step before. Zeroing vector A first makes an absent
    // start angle 0.
    step.Command(0).Motion(2).Duration(0).VectorA(0, 0, 0);
    ReplacePresentVectorA(step, v, 6);
    sequence.AppendStep(step.Get());
    // Vector A still holds the start angles here, so with a6 = 10000 and a11 absent the x angle
    // ends at 10000 too and does not turn.
    ReplacePresentVectorA(step, v, 11);
    sequence.AppendStep(
        step.Extra(7, v->At(3)).Extra(6, v->At(4)).Duration(ActionArgs::Or(v, 1, kDefaultWaitMs)).Get());
    sequence.AppendStep(step.Wait(ActionArgs::Or(v, 2, kDefaultWaitMs)).Get());
}
