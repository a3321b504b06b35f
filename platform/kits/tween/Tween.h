// Tween: a handle of the tweening library (DOTween) for one tween or sequence, and the base of
// `Tweener` and `Sequence`. A tween waits out its start delay, starts (its start callback runs
// once, the first time), then plays its loops (1 by default, -1 endless) over its duration, and
// completes at the end of the last loop (its completion callback runs, and with auto-kill on, the
// default, it is killed). Tweens play as soon as they are made unless paused; the manager steps
// every playing one once a frame (`DOTween::ManualUpdate`, scaled time).
//
// Controls: Complete jumps to the end state of every loop and stops (kept alive when auto-kill is
// off; a plain Play no longer plays it until it is restarted; a complete or endless tween is not
// changed). Restart rewinds to the start and plays again, its delay waited out again unless told
// otherwise. Kill ends the tween, first jumping it to its end with complete; a killed tween stays
// killed and a second Kill does nothing (killing a sequence kills its children). Complete,
// Restart, Play and Pause on a killed tween, and these and Kill on one nested in a sequence (its
// sequence controls it), change nothing and log a warning (`DOTween::SetWarningHandler`). An
// endless tween killed with completion stops at the end of its current loop. The kill callback
// runs once, when the tween is killed, with or without completing (a tween nested in a sequence
// is ended by its sequence and runs none of its own). A tween's target is what `DOTween::Kill`
// of a target finds it by (a tweener's is the object it animates). A bare Tween made with New animates nothing and runs only its
// kill bookkeeping. Failures raised by callbacks are caught and logged as warnings, so one broken
// callback does not stop the other tweens. Managed objects; main thread.
#pragma once

#include "platform/kits/tween/Ease.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace DG::Tweening
{
class Sequence;
class TweenCallback;

class Tween : public System::Object
{
public:
    Tween() {}

    void Kill(bool complete = false);
    bool IsActive() const { return !killed; }
    // Kills that took effect (0 or 1) and whether the one that did completed the tween.
    int32_t GetKillCount() const { return killCount; }
    bool WasCompleted() const { return completedOnKill; }

    void Play();
    void Pause();
    void Complete();
    void Restart(bool includeDelay = true);

    bool IsPlaying() const { return playing && !complete && !killed; }
    bool IsComplete() const { return complete; }
    bool IsNested() const { return sequenceParent != nullptr; }
    bool HasStarted() const { return started; }
    bool IsAutoKill() const { return autoKill; }
    bool IsRecyclable() const { return recyclable; }
    Ease GetEase() const { return ease; }
    float GetDelay() const { return delay; }
    int32_t GetLoops() const { return loops; }
    int32_t CompletedLoops() const { return completedLoops; }
    // One loop's duration, or (includeLoops) all loops'; an endless tween gives infinity.
    float Duration(bool includeLoops = true) const;
    // Time played after the delay: in the current loop, or (includeLoops) over all loops.
    float Elapsed(bool includeLoops = true) const;

    // Settings; each answers the tween. They take effect before the tween starts.
    Tween* SetDelay(float seconds);
    Tween* SetAutoKill(bool value);
    // Kept as a flag: this library does not reuse killed tweens, so a handle kept after a kill
    // never aliases a newer tween.
    Tween* SetRecyclable(bool value);
    // 0 counts as 1; below -1 as -1 (endless).
    Tween* SetLoops(int32_t count);
    Tween* SetEase(Ease value);
    Tween* OnStart(TweenCallback* callback);
    Tween* OnComplete(TweenCallback* callback);
    Tween* OnKill(TweenCallback* callback);
    Tween* SetTarget(System::Object* value);
    System::Object* GetTarget() const { return target; }

    // One frame of a tween the manager runs (not nested, not killed).
    void Update(float deltaTime);

    static void RegisterClass(Runtime::ClassBuilder<Tween>& builder);

protected:
    // The tween's first start: tweeners take their start values here.
    virtual void Startup() {}
    // Puts the animated state at a position (0 to one loop's duration) of the current loop;
    // rewinding is set when it goes back to the start of a loop.
    virtual void ApplyPosition(float position, bool rewinding);
    // The tween was killed: a sequence kills its children with it.
    virtual void Killed() {}

    float duration = 0.0f;
    System::Object* target = nullptr;

private:
    friend class Sequence;

    // Reports a control refused on a killed or nested tween; true when the control may run.
    bool CheckControllable(const char* control);
    void Begin();
    // Moves to fullPosition (after the delay, over all loops); true when it completed now.
    bool GoTo(float fullPosition);
    void JumpToEnd();
    void RewindToStart();
    void EndPlay();
    void MarkKilled(bool completedTween);
    void InvokeCallback(TweenCallback* callback, const char* which);

    float delay = 0.0f;
    float delayElapsed = 0.0f;
    float position = 0.0f;
    int32_t completedLoops = 0;
    int32_t loops = 1;
    Ease ease = Ease::Unset;
    bool autoKill = true;
    bool recyclable = false;
    bool playing = true;
    bool complete = false;
    bool started = false;
    bool killed = false;
    bool completedOnKill = false;
    int32_t killCount = 0;
    // Where the tween sits in its sequence (after the earlier children), when nested.
    float sequencedStart = 0.0f;
    Sequence* sequenceParent = nullptr;
    TweenCallback* onStart = nullptr;
    TweenCallback* onComplete = nullptr;
    TweenCallback* onKill = nullptr;
};
} // namespace DG::Tweening

// Registers the tweening classes in the library's assembly; later calls do nothing.
void RegisterTweeningClasses();
