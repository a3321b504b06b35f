#include "game/script/SequencePlayer.h"

#include "game/script/EventScriptHost.h"
#include "game/script/StepMotion.h"
#include "game/script/WindowStep.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>

namespace
{
constexpr uint8_t kChainAfter = 1;
constexpr uint8_t kPauseMotion = 3;
constexpr uint8_t kWaitMotion = 7;
// Every show's sequence takes this long before its first step (a step played on its own does not).
constexpr float kFillerSeconds = 0.1f;
// The motions whose end a finished show sets at once: a move, a turn, a move beside a second target.
constexpr uint8_t kFinalMoveMotion = 1;
constexpr uint8_t kFinalTurnMotion = 2;
constexpr uint8_t kFinalMoveBesideMotion = 6;
constexpr uint8_t kFinalLookMotion = 4;
// The commands whose end a finished show sets: a speech bubble cleared, an animation back to the
// first state, the camera's culling mask as it was, a show or hide, a walk's end and a layer.
constexpr uint8_t kFinalSpeechCommand = 1;
constexpr uint8_t kFinalCullingCommand = 7;
constexpr uint8_t kFinalAnimationCommand = 3;
constexpr uint8_t kFinalShowCommand = 9;
constexpr uint8_t kFinalWalkCommand = 14;
constexpr uint8_t kFinalLayerCommand = 19;
constexpr int32_t kFinalLayerExtra = 1;
constexpr int32_t kFinalStateExtra = 6;

NuvraEngine::Vector3 FinalVectorA(const SequenceStep& step)
{
    return NuvraEngine::Vector3{static_cast<float>(step.value4) / 1000.0f, static_cast<float>(step.value5) / 1000.0f,
                                static_cast<float>(step.value6) / 1000.0f};
}

float StepSeconds(const SequenceStep& step)
{
    return step.value12 != 0 ? static_cast<float>(std::max(step.value3, 0)) / 1000.0f : 0.0f;
}

void IntervalStartValue(System::Object*, float* values)
{
    values[0] = 0.0f;
}

void IntervalWrite(System::Object*, const float*)
{
}

DG::Tweening::Tween* IntervalTween(System::Object* owner, float seconds)
{
    const float end = 1.0f;
    DG::Tweening::Tweener* tween = DG::Tweening::DOTween::To(owner, &IntervalStartValue, &IntervalWrite, &end, 1, seconds);
    return tween;
}

// The groups' durations with the index of their first step and the one past their last: a step
// with chain 1 opens a group, and so does a pause or a wait whatever its chain (they only take
// time, after everything before them); any other joins the one before.
template <class Visit>
void ForEachGroup(System::ArrayOf<SequenceStep>* steps, int32_t count, Visit visit)
{
    float group = -1.0f;
    int32_t first = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const SequenceStep& step = steps->At(i);
        const bool timeOnly = step.value12 == kPauseMotion || step.value12 == kWaitMotion;
        if (step.value14 == kChainAfter || timeOnly || group < 0.0f)
        {
            if (group >= 0.0f)
                visit(group, first, i);
            group = StepSeconds(step);
            first = i;
        }
        else
        {
            group = std::max(group, StepSeconds(step));
        }
    }
    if (group >= 0.0f)
        visit(group, first, count);
}
} // namespace

SequencePlayer* SequencePlayer::PlayNow(const SequenceStep& step)
{
    SequencePlayer* player = Runtime::New<SequencePlayer>();
    player->AppendStep(step);
    player->StartSequence(false);
    ++s_PlayNowCount;
    return player;
}

void SequencePlayer::AppendStep(const SequenceStep& step)
{
    if (steps == nullptr || stepCount == steps->GetLength())
    {
        // Most shows hold a few steps: a small first array stays in the thread's allocation cache.
        auto* grown = System::ArrayOf<SequenceStep>::New(std::max(4, 2 * stepCount));
        for (int32_t i = 0; i < stepCount; ++i)
            grown->At(i) = steps->At(i);
        steps = grown;
    }
    steps->At(stepCount++) = step.Copy();
}

void SequencePlayer::AppendWindowStep(WindowStep* step)
{
    if (step == nullptr)
        return;
    if (windowSteps == nullptr)
    {
        windowSteps = Runtime::New<System::Collections::Generic::List<WindowStep*>>();
        windowStepIndices = Runtime::New<System::Collections::Generic::List<int32_t>>();
    }
    windowSteps->Add(step);
    windowStepIndices->Add(stepCount);
    AppendStep(step->GetStep());
}

int32_t SequencePlayer::GetWindowStepCount() const
{
    return windowSteps == nullptr ? 0 : windowSteps->GetCount();
}

WindowStep* SequencePlayer::GetWindowStep(int32_t index) const
{
    return index >= 0 && index < GetWindowStepCount() ? (*windowSteps)[index] : nullptr;
}

void SequencePlayer::ForgetWindowSteps()
{
    if (windowSteps != nullptr)
    {
        windowSteps->Clear();
        windowStepIndices->Clear();
    }
}

void SequencePlayer::AppendSteps(System::ArrayOf<SequenceStep>* list)
{
    if (list == nullptr)
        return;
    for (int32_t i = 0; i < list->GetLength(); ++i)
        AppendStep(list->At(i));
}

void SequencePlayer::AddCompletion(Completion completion)
{
    if (completion == nullptr)
        return;
    if (completions == nullptr)
        completions = Runtime::New<System::Collections::Generic::List<int64_t>>();
    completions->Add(reinterpret_cast<int64_t>(completion));
}

bool SequencePlayer::IsActive() const
{
    return GetStepCount() > 0 || IsPlaying();
}

bool SequencePlayer::IsPlaying() const
{
    return sequence != nullptr && sequence->IsActive();
}

void SequencePlayer::Start()
{
    StartSequence(true);
}

void SequencePlayer::StartSequence(bool withFiller)
{
    if (IsPlaying() || completeOnArrival)
        return;
    sequence = DG::Tweening::DOTween::Sequence();
    if (leadIn > 0.0f)
        sequence->Append(IntervalTween(this, leadIn));
    if (withFiller)
        sequence->Append(IntervalTween(this, kFillerSeconds));
    ForEachGroup(steps, stepCount, [this](float seconds, int32_t first, int32_t end) {
        // The group's window steps open their windows as the sequence reaches the group.
        for (int32_t i = 0; windowSteps != nullptr && i < windowSteps->GetCount(); ++i)
        {
            const int32_t at = (*windowStepIndices)[i];
            if (at < first || at >= end)
                continue;
            DG::Tweening::Tween* reach = IntervalTween(this, 0.0f);
            reach->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&WindowStep::Invoke>(
                Runtime::ClassOf<DG::Tweening::TweenCallback>(), (*windowSteps)[i])));
            sequence->Append(reach);
        }
        // The group's motions start as the sequence reaches it, together, each its own tween.
        DG::Tweening::Tween* start = IntervalTween(this, 0.0f);
        start->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&StepGroupStart::Invoke>(
            Runtime::ClassOf<DG::Tweening::TweenCallback>(), StepGroupStart::New(steps, first, end, this))));
        sequence->Append(start);
        sequence->Append(IntervalTween(this, seconds));
    });
    if (tail > 0.0f)
        sequence->Append(IntervalTween(this, tail));
    sequence->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&SequencePlayer::OnSequenceComplete>(
        Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

void SequencePlayer::PauseForWalk()
{
    // A sequence that reached its end while it waited for an earlier walk holds again for a walk
    // one of its held groups starts.
    if (!IsPlaying() && !completeOnArrival)
        return;
    if (IsPlaying())
        sequence->Pause();
    heldForWalk = true;
}

bool SequencePlayer::HoldGroupStart(StepGroupStart* start)
{
    // The tween kit plays the rest of the frame's time after a callback pauses the sequence, so
    // the groups it reaches meanwhile wait here for the walk.
    if (!heldForWalk || start == nullptr)
        return false;
    if (heldStarts == nullptr)
        heldStarts = Runtime::New<System::Collections::Generic::List<StepGroupStart*>>();
    heldStarts->Add(start);
    return true;
}

void SequencePlayer::OnWalkArrived(bool)
{
    if (!heldForWalk)
        return;
    heldForWalk = false;
    // The groups reached while the walk went start now, in order, until one waits for a walk again.
    while (!heldForWalk && heldStarts != nullptr && heldStarts->GetCount() > 0)
    {
        StepGroupStart* start = (*heldStarts)[0];
        heldStarts->RemoveAt(0);
        start->Invoke();
    }
    if (heldForWalk)
        return;
    if (IsPlaying())
        sequence->Play();
    else if (completeOnArrival)
        OnSequenceComplete();
}

void SequencePlayer::AddMotion(DG::Tweening::Tween* motion)
{
    if (motions == nullptr)
        motions = Runtime::New<System::Collections::Generic::List<DG::Tweening::Tween*>>();
    motions->Add(motion);
}

int32_t SequencePlayer::GetLiveMotionCount() const
{
    int32_t live = 0;
    for (int32_t i = 0; motions != nullptr && i < motions->GetCount(); ++i)
        live += (*motions)[i]->IsActive() ? 1 : 0;
    return live;
}

void SequencePlayer::StopMotions()
{
    if (motions == nullptr)
        return;
    bool killed = false;
    for (int32_t i = 0; i < motions->GetCount(); ++i)
        if ((*motions)[i]->IsActive())
        {
            (*motions)[i]->Kill(false);
            killed = true;
        }
    motions->Clear();
    // A move of the main actor cut off before its end leaves the actor to its own walk again.
    if (killed)
        StepMotion::SetScriptedMoveFlag(true);
}

void SequencePlayer::FinalizeStep(const SequenceStep& step)
{
    // A battle places its own units when a show ends: nothing of the scene is set here.
    if (EventScriptHost::InBattle())
        return;
    NuvraEngine::Transform* target = StepMotion::ResolveTarget(step.value10, step.value1);
    FinalizeCommand(step, target);
    if (target == nullptr)
        return;
    const uint8_t motion = step.value12;
    const NuvraEngine::Vector3 end = FinalVectorA(step);
    if (motion == kFinalTurnMotion)
        target->set_rotation(NuvraEngine::Quaternion::Euler(end.x, end.y, end.z));
    else if (motion == kFinalLookMotion)
        StepMotion::FaceAt(target, end);
    else if (motion == kFinalMoveMotion && StepMotion::IsBattleTarget(step.value10))
        target->set_localPosition(end);
    else if (motion == kFinalMoveMotion)
        target->set_position(end);
    else if (NuvraEngine::Transform* second = motion == kFinalMoveBesideMotion
                                                  ? StepMotion::ResolveTarget(step.value11, step.value2)
                                                  : nullptr)
        target->set_position(second->get_position() + end);
    // The main actor's own walk again, then what else the world sets as the motion ends (the
    // camera rig's snap).
    if (StepMotion::MovesMainActor(step))
        StepMotion::SetScriptedMoveFlag(true);
    StepMotion::RunMotionEnd(step);
}

void SequencePlayer::FinalizeCommand(const SequenceStep& step, NuvraEngine::Transform* target)
{
    switch (step.value13)
    {
    case kFinalAnimationCommand:
        // Extra 6 = 1: the target stands in its first state again.
        if (step.values->At(kFinalStateExtra) == 1)
        {
            SequenceStep idle = step.Copy();
            idle.value2 = 0;
            StepMotion::RunCommand(idle);
        }
        return;
    case kFinalSpeechCommand:
    case kFinalCullingCommand: StepMotion::RunCommandEnd(step); return;
    case kFinalShowCommand: StepMotion::RunCommand(step); return;
    case kFinalWalkCommand:
        // The walker's own speed again (extra 6 = 1, through the world), then where the walk
        // leads, on the ground the target stands on; a walk still going arrives.
        StepMotion::RunCommandEnd(step);
        if (target != nullptr)
        {
            const NuvraEngine::Vector3 at = target->get_position();
            const NuvraEngine::Vector3 end = FinalVectorA(step);
            target->set_position(NuvraEngine::Vector3{end.x, at.y, end.z});
        }
        return;
    case kFinalLayerCommand:
        // The layer the show leaves the target on: extra 1 (0-31; other layers change nothing).
        if (const int32_t layer = step.values->At(kFinalLayerExtra); target != nullptr && layer >= 0 && layer < 32)
            target->get_gameObject()->set_layer(layer);
        return;
    default: return;
    }
}

System::ArrayOf<SequenceStep>* SequencePlayer::TakeSteps(int32_t& count)
{
    System::ArrayOf<SequenceStep>* taken = steps;
    count = stepCount;
    steps = nullptr;
    stepCount = 0;
    return taken;
}

void SequencePlayer::FinalizeSteps(System::ArrayOf<SequenceStep>* taken, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        FinalizeStep(taken->At(i));
}

void SequencePlayer::OnSequenceComplete()
{
    // A show whose last groups wait for a walk ends when the walk arrives.
    completeOnArrival = heldForWalk;
    if (completeOnArrival)
        return;
    // A group started late (its walk held the sequence) can still be moving a frame's time: it
    // ends with the show.
    for (int32_t i = 0; motions != nullptr && i < motions->GetCount(); ++i)
        if ((*motions)[i]->IsActive())
            (*motions)[i]->Kill(true);
    if (motions != nullptr)
        motions->Clear();
    sequence = nullptr;
    StepMotion::RunShowEnd(this);
    int32_t takenCount = 0;
    System::ArrayOf<SequenceStep>* taken = TakeSteps(takenCount);
    ForgetWindowSteps();
    leadIn = 0.0f;
    tail = 0.0f;
    RunCompletions();
    FinalizeSteps(taken, takenCount);
}

void SequencePlayer::RunCompletions()
{
    // Each queued callback runs once, in order; callbacks queued while they run wait for the next.
    if (completions == nullptr || completions->GetCount() == 0)
        return;
    System::Collections::Generic::List<int64_t>* queued = completions;
    completions = nullptr;
    for (int32_t i = 0; i < queued->GetCount(); ++i)
        reinterpret_cast<Completion>((*queued)[i])();
}

void SequencePlayer::Kill()
{
    DG::Tweening::Sequence* playing = sequence;
    sequence = nullptr;
    if (playing != nullptr && playing->IsActive())
        playing->Kill(false);
    StopMotions();
    StepMotion::RunShowEnd(this);
    heldForWalk = false;
    completeOnArrival = false;
    if (heldStarts != nullptr)
        heldStarts->Clear();
    // The next show's steps go to a new array: the group starts made read the entries in place.
    steps = nullptr;
    stepCount = 0;
    ForgetWindowSteps();
}

void SequencePlayer::KillAndComplete()
{
    int32_t takenCount = 0;
    System::ArrayOf<SequenceStep>* taken = TakeSteps(takenCount);
    Kill();
    RunCompletions();
    FinalizeSteps(taken, takenCount);
}

void SequencePlayer::KillAndClear()
{
    Kill();
    leadIn = 0.0f;
    tail = 0.0f;
    completions = nullptr;
}

int32_t SequencePlayer::GetStepCount() const
{
    return stepCount;
}

SequenceStep SequencePlayer::GetStep(int32_t index) const
{
    return index >= 0 && index < stepCount ? steps->At(index).Copy() : SequenceStep{};
}

float SequencePlayer::Duration() const
{
    float total = leadIn + kFillerSeconds + tail;
    ForEachGroup(steps, stepCount, [&total](float seconds, int32_t, int32_t) { total += seconds; });
    return total;
}

void SequencePlayer::RegisterClass(Runtime::ClassBuilder<SequencePlayer>& builder)
{
    builder.Field("steps", &SequencePlayer::steps);
    builder.Field("stepCount", &SequencePlayer::stepCount);
    builder.Field("sequence", &SequencePlayer::sequence);
    builder.Field("windowSteps", &SequencePlayer::windowSteps);
    builder.Field("windowStepIndices", &SequencePlayer::windowStepIndices);
    builder.Field("motions", &SequencePlayer::motions);
    builder.Field("leadIn", &SequencePlayer::leadIn);
    builder.Field("tail", &SequencePlayer::tail);
    builder.Field("completions", &SequencePlayer::completions);
    builder.Field("heldStarts", &SequencePlayer::heldStarts);
    builder.Field("heldForWalk", &SequencePlayer::heldForWalk);
    builder.Field("completeOnArrival", &SequencePlayer::completeOnArrival);
    builder.Method<&SequencePlayer::OnSequenceComplete>("OnSequenceComplete");
    builder.Method<&SequencePlayer::OnWalkArrived>("OnWalkArrived");
}
