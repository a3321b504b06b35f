/*
 * Runs the life of a tween: delay, start, loops, completion and kill. Update and the public
 * controls feed GoTo, which turns total played time into a loop count and a position, and the
 * virtual ApplyPosition shows that position. Callbacks run in the middle of these steps and may
 * kill the tween, so callers test killed again afterwards. Nested tweens skip Update and are moved
 * by their sequence through the same private methods.
 */
#include "platform/kits/tween/Tween.h"

#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/TweenSequenceBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <limits>
#include <string>

namespace DG::Tweening
{
// Two loops of 1.5 seconds give 3 with loops included and 1.5 without. The delay is in neither
// figure.
float Tween::Duration(bool includeLoops) const
{
    if (!includeLoops)
        return duration;
    if (loops < 0)
        return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops);
}

float Tween::Elapsed(bool includeLoops) const
{
    if (!includeLoops)
        return position;
    return duration * static_cast<float>(completedLoops) + position;
}

Tween* Tween::SetDelay(float seconds)
{
    // The comparison is false for NaN too, so that also becomes no delay.
    delay = seconds > 0.0f ? seconds : 0.0f;
    return this;
}

Tween* Tween::SetAutoKill(bool value)
{
    autoKill = value;
    return this;
}

Tween* Tween::SetRecyclable(bool value)
{
    recyclable = value;
    return this;
}

Tween* Tween::SetLoops(int32_t count)
{
    loops = count == 0 ? 1 : (count < -1 ? -1 : count);
    return this;
}

Tween* Tween::SetEase(Ease value)
{
    ease = value;
    return this;
}

Tween* Tween::OnStart(TweenCallback* callback)
{
    onStart = callback;
    return this;
}

Tween* Tween::OnComplete(TweenCallback* callback)
{
    onComplete = callback;
    return this;
}

Tween* Tween::OnKill(TweenCallback* callback)
{
    onKill = callback;
    return this;
}

Tween* Tween::SetTarget(System::Object* value)
{
    target = value;
    return this;
}

bool Tween::CheckControllable(const char* control)
{
    // Killed is tested first, so a child killed along with its sequence reports the kill and not
    // the nesting.
    if (killed)
    {
        DOTween::LogWarning("%s: the tween has been killed", control);
        return false;
    }
    if (sequenceParent != nullptr)
    {
        DOTween::LogWarning("%s: the tween is nested in a sequence, which controls it", control);
        return false;
    }
    return true;
}

void Tween::Play()
{
    if (CheckControllable("Play") && !complete)
        playing = true;
}

void Tween::Pause()
{
    if (CheckControllable("Pause"))
        playing = false;
}

void Tween::Complete()
{
    if (!CheckControllable("Complete") || complete || loops < 0)
        return;
    // Jumping runs the completion callback, which may kill the tween; the test below keeps EndPlay
    // from acting on a killed one.
    JumpToEnd();
    if (!killed)
        EndPlay();
}

void Tween::Restart(bool includeDelay)
{
    if (!CheckControllable("Restart"))
        return;
    // The rewind keeps started set, so a restarted tween neither takes new start values nor runs
    // its start callback again.
    RewindToStart();
    // Without the delay, the wait is marked as already served, so the next Update plays at once.
    delayElapsed = includeDelay ? 0.0f : delay;
    playing = true;
}

// Has its own checks instead of CheckControllable because a second Kill must stay silent, while
// the other controls warn on a killed tween.
void Tween::Kill(bool complete)
{
    if (killed)
        return;
    if (sequenceParent != nullptr)
    {
        DOTween::LogWarning("Kill: the tween is nested in a sequence, which controls it");
        return;
    }
    // The parameter hides the member, hence this->. A tween already complete is not jumped again,
    // so its completion callback does not repeat.
    if (complete && !this->complete)
        JumpToEnd();
    if (!killed)
        MarkKilled(complete);
}

void Tween::MarkKilled(bool completedTween)
{
    // The flag is set before any callback, so a Kill made from the kill callback returns at once
    // and killCount stays at 1. A sequence's children are killed before its own callback runs.
    killed = true;
    playing = false;
    completedOnKill = completedTween;
    ++killCount;
    Killed();
    if (sequenceParent == nullptr)
        InvokeCallback(onKill, "kill");
}

void Tween::Update(float deltaTime)
{
    if (killed || !playing || complete || sequenceParent != nullptr)
        return;
    if (delayElapsed < delay)
    {
        delayElapsed += deltaTime;
        if (delayElapsed < delay)
            return;
        // Time beyond the delay is played in this same frame: with delay 0.5, 0.45 waited and a
        // step of 0.1, the tween moves 0.05.
        deltaTime = delayElapsed - delay;
        delayElapsed = delay;
    }
    if (!started)
    {
        Begin();
        // The start callback may have killed the tween, which must then not be moved.
        if (killed)
            return;
    }
    // Within the current loop (the common frame): no loop arithmetic.
    const float next = position + deltaTime;
    // A zero-length tween fails this test and goes on to GoTo, which completes it in its first
    // played frame if it is not endless.
    if (next < duration && !complete)
    {
        position = next;
        ApplyPosition(next, false);
        return;
    }
    // Passes the total over all loops. With 1-second loops, one finished, position 0.9 and a step
    // of 0.3, GoTo gets 2.2 and settles at 0.2 with two loops finished.
    if (GoTo(Elapsed(true) + deltaTime) && !killed)
        EndPlay();
}

void Tween::ApplyPosition(float, bool) {}

void Tween::Begin()
{
    // Startup comes before the callback, so the start values are those from before anything the
    // callback changes. Nothing clears started afterwards, which is what makes this a one-time
    // step.
    started = true;
    Startup();
    InvokeCallback(onStart, "start");
}

bool Tween::GoTo(float fullPosition)
{
    if (complete)
        return false;
    const bool finite = loops >= 1;
    // Zero length is caught here, ahead of the division by duration below.
    if (duration <= 0.0f || (finite && fullPosition >= duration * static_cast<float>(loops)))
    {
        completedLoops = finite ? loops : completedLoops + 1;
        position = duration;
        ApplyPosition(duration, false);
        // Set before the callback, so the tween already reads as complete inside it.
        complete = finite;
        if (complete)
            InvokeCallback(onComplete, "completion");
        // Returns the flag as the callback left it: after a Restart in there it is false, and
        // Update skips EndPlay, leaving the tween playing.
        return complete;
    }
    const int32_t reached = static_cast<int32_t>(std::floor(fullPosition / duration));
    // One pass per loop crossed, so a long frame skips none. For a sequence, the end position
    // completes its children and the rewind readies them, which runs their callbacks once in each
    // loop.
    while (completedLoops < reached)
    {
        // Each finished loop shows its end state before the next one starts over.
        ApplyPosition(duration, false);
        ++completedLoops;
        ApplyPosition(0.0f, true);
    }
    completedLoops = reached;
    position = fullPosition - duration * static_cast<float>(reached);
    ApplyPosition(position, false);
    return false;
}

void Tween::JumpToEnd()
{
    delayElapsed = delay;
    // The tween has to begin even when jumped straight to its end, since a tweener works out what
    // it writes from values taken at the start.
    if (!started)
    {
        Begin();
        if (killed)
            return;
    }
    const float end = loops >= 1 ? duration * static_cast<float>(loops) : Elapsed(true) + duration;
    // GoTo doesn't mark an endless tween complete, so its end state and completion callback are
    // handled here.
    if (!GoTo(end) && !complete)
    {
        // An endless tween killed with completion stops at the end of its current loop.
        position = duration;
        ApplyPosition(duration, false);
        complete = true;
        InvokeCallback(onComplete, "completion");
    }
}

// Resets position, loops and completion only; playing and the delay are left to the caller. An
// unstarted tween has no start state to put back, so nothing is applied.
void Tween::RewindToStart()
{
    if (started)
        ApplyPosition(0.0f, true);
    position = 0.0f;
    completedLoops = 0;
    complete = false;
}

void Tween::EndPlay()
{
    playing = false;
    // Reaching the end counts as a completed kill, so WasCompleted gives true afterwards.
    if (autoKill && !killed)
        MarkKilled(true);
}

void Tween::InvokeCallback(TweenCallback* callback, const char* which)
{
    if (callback == nullptr)
        return;
    try
    {
        callback->Invoke();
    }
    catch (System::Exception* failure)
    {
        System::String* message = failure->GetMessage();
        std::string text = message != nullptr ? System::String::ToUtf8(message) : std::string();
        DOTween::LogWarning("the %s callback failed: %s", which, text.c_str());
    }
}

void Tween::RegisterClass(Runtime::ClassBuilder<Tween>& builder)
{
    builder.Field("duration", &Tween::duration);
    builder.Field("target", &Tween::target);
    builder.Field("delay", &Tween::delay);
    builder.Field("delayElapsed", &Tween::delayElapsed);
    builder.Field("position", &Tween::position);
    builder.Field("completedLoops", &Tween::completedLoops);
    builder.Field("loops", &Tween::loops);
    builder.Field("autoKill", &Tween::autoKill);
    builder.Field("recyclable", &Tween::recyclable);
    builder.Field("playing", &Tween::playing);
    builder.Field("complete", &Tween::complete);
    builder.Field("started", &Tween::started);
    builder.Field("killed", &Tween::killed);
    // Registered as "completed", one letter from "complete" above: this one records whether the
    // kill completed the tween, the other whether it is at its end.
    builder.Field("completed", &Tween::completedOnKill);
    builder.Field("killCount", &Tween::killCount);
    builder.Field("sequencedStart", &Tween::sequencedStart);
    builder.Field("sequenceParent", &Tween::sequenceParent);
    builder.Field("onStart", &Tween::onStart);
    builder.Field("onComplete", &Tween::onComplete);
    builder.Field("onKill", &Tween::onKill);
}
} // namespace DG::Tweening

void RegisterTweeningClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("DOTween.dll");
    Runtime::RegisterClass<DG::Tweening::TweenCallback, System::MulticastDelegate>(image, "DG.Tweening",
                                                                                   "TweenCallback");
    // Tween is registered ahead of Tweener and Sequence, which name it as their parent.
    Runtime::RegisterClass<DG::Tweening::Tween, System::Object>(image, "DG.Tweening", "Tween");
    Runtime::RegisterClass<DG::Tweening::Tweener, DG::Tweening::Tween>(image, "DG.Tweening", "Tweener");
    Runtime::RegisterClass<DG::Tweening::Sequence, DG::Tweening::Tween>(image, "DG.Tweening", "Sequence");
    Runtime::RegisterClass<TweenSequenceBuilder, System::Object>(image, "", "TweenSequenceBuilder");
}
