// SequencePlayer: the tween sequence of a staged scene. Steps are appended (copied) while no
// sequence plays; Start builds one tween sequence over the tween kit: every step whose chain is
// 1, and every pause (motion 3) or wait (motion 7), starts after everything before it, any other
// chain runs together with the step before it
// (the group lasts as long as its longest step), with the lead-in and tail intervals before and
// after; its completion runs the queued completion callbacks once. A step's duration is its
// motion's time (commands are instant); as the sequence reaches a group its steps' motions start
// (StepMotion: moves, turns and relative moves of the targets the world resolves); what the
// commands do to their targets comes with the world presentation's step player. Kill stops the
// sequence and the motions it started, without its callbacks;
// KillAndComplete stops it and runs them once; KillAndClear also forgets the steps and the
// intervals. A sequence's end, completed or killed, ends what its commands started in the world
// (StepMotion::RunShowEnd: a follow). A sequence that completes, or is killed with completion, runs its callbacks and then
// sets the end of every step it held (FinalizeStep: its motion's and its command's), so a show cut short, or a step appended after it started, leaves its targets where a
// whole show would; steps appended by the callbacks stay for the next sequence. A window step (AppendWindowStep) holds its place among the steps and opens its window
// as the sequence reaches its group. IsActive: steps are held or a sequence plays. A managed object; main thread.
#pragma once

#include "game/script/SequenceStep.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Transform;
}
namespace DG::Tweening
{
class Sequence;
class Tween;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
class StepGroupStart;
class WindowStep;

class SequencePlayer final : public System::Object
{
public:
    using Completion = void (*)();

    SequencePlayer() {}

    // One step played at once in a sequence of its own (the tween kit keeps it until it ends);
    // answers that sequence's player.
    static SequencePlayer* PlayNow(const SequenceStep& step);
    // The players PlayNow started so far (a count for callers that watch them).
    static int32_t GetPlayNowCount() { return s_PlayNowCount; }

    void AppendStep(const SequenceStep& step);
    void AppendSteps(System::ArrayOf<SequenceStep>* steps);
    // The window step's record is appended as a step; its window opens as the sequence reaches
    // that step's group.
    void AppendWindowStep(WindowStep* step);
    int32_t GetWindowStepCount() const;
    WindowStep* GetWindowStep(int32_t index) const;
    void PrependInterval(float seconds) { leadIn += seconds; }
    void AppendInterval(float seconds) { tail += seconds; }
    // Queued (any number) until the sequence completes or is killed with completion.
    void AddCompletion(Completion completion);

    bool IsActive() const;
    bool IsPlaying() const;
    void Start();
    void Kill();
    void KillAndComplete();
    void KillAndClear();

    int32_t GetStepCount() const;
    // A copy of the recorded step (the group starts share the records' value arrays).
    SequenceStep GetStep(int32_t index) const;
    float GetLeadIn() const { return leadIn; }
    float GetTail() const { return tail; }
    // The whole time the held steps take with the intervals and the filler, in seconds.
    float Duration() const;
    // Holds the playing sequence where it is (a walk it waits for); OnWalkArrived plays it on.
    // The groups the sequence reaches while it is held (HoldGroupStart: answers whether it took
    // the group) start as the walk arrives, and a sequence that reaches its end meanwhile
    // completes then.
    void PauseForWalk();
    bool HoldGroupStart(StepGroupStart* start);
    void OnWalkArrived(bool arrived);
    bool IsHeldForWalk() const { return heldForWalk; }
    // A motion tween one of the sequence's groups started; killing the sequence stops it where it
    // is (a completed sequence ends the ones still moving, then forgets them).
    void AddMotion(DG::Tweening::Tween* motion);
    int32_t GetLiveMotionCount() const;
    // The registered completion of the tween sequence.
    void OnSequenceComplete();
    // Sets the step's end at once, outside a battle: its command's (below), then its motion's
    // (moves 1 and 6, turns 2 and 4, then the world's motion end; a missing target nothing).
    static void FinalizeStep(const SequenceStep& step);
    // The command's end: 1 the speech bubble cleared and 7 the camera's culling mask restored
    // (through the world's end runner), 3 with
    // extra 6 = 1 the animation back to state 0 and 9 the show or hide (both through the command
    // runner), 14 the walker's speed restored with extra 6 = 1 (the end runner) and the walker at
    // vector A's x and z, 19 the target's layer extra 1; other commands nothing.
    static void FinalizeCommand(const SequenceStep& step, NuvraEngine::Transform* target);

    static void RegisterClass(Runtime::ClassBuilder<SequencePlayer>& builder);

private:
    void StartSequence(bool withFiller);
    void RunCompletions();
    // The held steps, which are forgotten: their array is handed over with their count (steps
    // appended meanwhile go to a new one).
    System::ArrayOf<SequenceStep>* TakeSteps(int32_t& count);
    static void FinalizeSteps(System::ArrayOf<SequenceStep>* taken, int32_t count);
    void ForgetWindowSteps();
    void StopMotions();

    System::ArrayOf<SequenceStep>* steps = nullptr;
    int32_t stepCount = 0;
    DG::Tweening::Sequence* sequence = nullptr;
    System::Collections::Generic::List<WindowStep*>* windowSteps = nullptr;
    System::Collections::Generic::List<int32_t>* windowStepIndices = nullptr;
    System::Collections::Generic::List<DG::Tweening::Tween*>* motions = nullptr;
    float leadIn = 0.0f;
    float tail = 0.0f;
    // The queued completions (Completion values), oldest first.
    System::Collections::Generic::List<int64_t>* completions = nullptr;
    System::Collections::Generic::List<StepGroupStart*>* heldStarts = nullptr;
    bool heldForWalk = false;
    bool completeOnArrival = false;

    static inline int32_t s_PlayNowCount = 0;
};
