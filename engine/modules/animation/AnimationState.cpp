/*
 * Plays a clip for a legacy state: Update adds the elapsed time to an unwrapped play time, maps it
 * into the clip's range by wrap mode, fires the events passed on the way and then moves the fade
 * weight. FireEvents keeps its place in the event list as an index plus a cursor state. SetTime,
 * Stop and a change of the speed's sign mark that cursor, which ends a walk in progress and makes
 * the next one search anew.
 */
#include "engine/modules/animation/AnimationState.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingWrappers.h"

#include <cmath>
#include <algorithm>
#include <limits>
#include <vector>

namespace
{
constexpr float kUnboundedTime = std::numeric_limits<float>::infinity();

int SpeedSign(float speed)
{
    return speed > 0.0f ? 1 : speed < 0.0f ? -1 : 0;
}

// floor of a float32 quotient: a negative one is lowered by just under 1, then truncated.
int32_t CycleIndex(double time, float start, float length)
{
    if (!(length > 0.0f))
        return 0;
    // With a start of 0 and a length of 2, time 5 gives 2.5 and cycle 2; time -1 gives -0.5, which
    // is lowered to about -1.5 and cut to cycle -1.
    const float q = float(time - double(start)) / length;
    // Beyond what a cycle count can hold: the parity no longer matters.
    if (!(std::fabs(q) < 2.0e9f))
        return 0;
    return q < 0.0f ? int32_t(q - 0.99999994f) : int32_t(q);
}
} // namespace

// Times inside the range, start included and stop excluded, come back unchanged in each mode. For
// a range of 1 to 3 and time 4.5 the offset is 3.5: repeat takes off one length of 2 and gives
// 2.5, mirror runs 2 up and 1.5 back and gives 1.5.
float WrapAnimationTime(float t, float start, float stop, int32_t mode)
{
    if (t >= start && t < stop)
        return t;
    if (mode == kWrapClampStop || mode == kWrapClampHold)
        return t >= stop ? stop : start;
    const float length = stop - start;
    // A range of no length has nothing to repeat or mirror: its start.
    if ((mode == kWrapRepeat || mode == kWrapMirror) && !(length > 0.0f))
        return start;
    if (mode == kWrapRepeat)
        return start + ((t - start) - length * std::floor((t - start) / length));
    if (mode == kWrapMirror)
    {
        const float d = (t - start) - 2 * length * std::floor((t - start) / (2 * length)) - length;
        return start + (length - std::fabs(d));
    }
    return t;
}

AnimationState::AnimationState()
{
    m_Link.state = this;
}

AnimationState::~AnimationState()
{
    ClipStateList::Unlink(m_Link);
    if (m_ScriptHandle != 0)
        Scripting::ReleaseHeldObject(this);
}

ScriptingObjectPtr AnimationState::GetScriptObject()
{
    static ScriptingClassPtr klass = GetScriptingClass(OpenScriptingImage("NuvraEngine"), "NuvraEngine", "AnimationState");
    return Scripting::HandleHeldObject(this, klass);
}

void AnimationState::LinkClip(AnimationClip* clip)
{
    ClipStateList::Unlink(m_Link);
    m_Clip = clip;
    if (clip != nullptr)
        clip->GetStates().PushBack(m_Link);
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, int32_t wrapMode, double now)
{
    LinkClip(clip);
    m_ClipStart = m_ClipStop = 0.0f;
    m_Flags = 0;
    if (clip != nullptr)
    {
        const std::pair<float, float> range = clip->GetRange();
        m_ClipStart = range.first;
        m_ClipStop = range.second;
        SetFlag(kClipHasEvents, !clip->m_Events.empty());
    }
    m_Name = name;
    weight = 0.0f;
    fadeOutLength = 0.0f;
    m_SampleTime = 0.0f;
    m_NextEventIndex = -1;
    m_Time = 0.0;
    m_LastUpdateTime = now;
    layer = 0;
    m_Speed = 1.0f;
    SetCursorState(kCursorTimeSet);
    // Range and speed must be set by now: SetWrapMode derives the sample time and the end time
    // from them.
    SetWrapMode(wrapMode);
    m_Time = 0.0;
    m_SampleTime = WrapAnimationTime(0.0f, m_ClipStart, m_ClipStop, m_WrapMode);
    ownerDirtyMask = 3;
}

// The end is the side that play is heading for: in a clip from 0 to 2 it is 2 at speed 1 and 0 at
// speed -1. The modes that do not stop get an infinity.
void AnimationState::RecomputeEndTime()
{
    if (m_WrapMode == kWrapUnbounded || m_WrapMode == kWrapClampStop)
        m_EndTime = m_Speed >= 0.0f ? m_ClipStop : m_ClipStart;
    else
        m_EndTime = m_Speed >= 0.0f ? kUnboundedTime : -kUnboundedTime;
}

void AnimationState::SetWrapMode(int32_t mode)
{
    m_WrapMode = mode;
    m_SampleTime = WrapAnimationTime(float(m_Time), m_ClipStart, m_ClipStop, mode);
    RecomputeEndTime();
}

// m_Time keeps the unwrapped value and only the sample time is wrapped. Marking the cursor makes
// the next event walk search from the new place.
void AnimationState::SetTime(double time)
{
    m_Time = time;
    m_SampleTime = WrapAnimationTime(float(time), m_ClipStart, m_ClipStop, m_WrapMode);
    SetCursorState(kCursorTimeSet);
}

void AnimationState::SetSpeed(float speed)
{
    // The cursor is parked on an event whose handler stopped playback. Stepping off it keeps that
    // event from firing twice: from index 3 a negative speed goes on at 2, or at 4 in an odd
    // mirror cycle, where the clip runs the other way.
    if (GetCursorState() == kCursorMask)
    {
        if (speed != 0.0f)
        {
            int32_t direction = speed > 0.0f ? 1 : -1;
            if (m_WrapMode == kWrapMirror && (CycleIndex(m_Time, m_ClipStart, m_ClipStop - m_ClipStart) & 1) != 0)
                direction = -direction;
            SetCursorState(0);
            m_NextEventIndex += direction;
        }
    }
    else if (SpeedSign(speed) != SpeedSign(m_Speed))
        SetCursorState(kCursorTimeSet);
    m_Speed = speed;
    RecomputeEndTime();
}

// The clock restarts only on the change from disabled to enabled, so the time spent disabled is
// not played in one jump.
void AnimationState::SetEnabled(bool enabled, double now)
{
    if (enabled && !IsEnabled())
        m_LastUpdateTime = now;
    SetFlag(kEnabled, enabled);
}

void AnimationState::FadeTo(float target, float length, bool stopWhenFaded)
{
    float speed = length > 0.001f ? (target - weight) / length : (target - weight) * 100000.0f;
    // A repeated call with the same target must not slow down a faster fade already on its way to
    // it.
    const bool sameTarget = IsFading() && std::fabs(m_FadeTarget - target) < 1e-4f;
    if (!(sameTarget && std::fabs(m_FadeSpeed) > std::fabs(speed)))
        m_FadeSpeed = speed;
    // A weight already at the target gives speed 0, with which UpdateFade would never see the
    // target passed; the large speed lets the fade finish on the next step.
    if (std::fabs(m_FadeSpeed) <= 1e-4f)
        m_FadeSpeed = 100000.0f;
    m_FadeTarget = target;
    SetFlag(kFading, true);
    SetFlag(kEndFadeOutStarted, false);
    SetFlag(kStopWhenFaded, stopWhenFaded);
}

// Returns true only when the finished fade also stopped the state.
bool AnimationState::UpdateFade(bool completeNow, float dt)
{
    weight += m_FadeSpeed * dt;
    const bool complete = completeNow || (m_FadeSpeed > 0.0f && weight > m_FadeTarget) ||
                          (m_FadeSpeed <= 0.0f && weight < m_FadeTarget);
    if (!complete)
        return false;
    weight = m_FadeTarget;
    SetFlag(kFading, false);
    SetFlag(kEndFadeOutStarted, false);
    if (!HasFlag(kStopWhenFaded))
        return false;
    // Kept before Stop, which resets the sample time.
    m_StoppedAtSampleTime = m_SampleTime;
    Stop();
    return true;
}

void AnimationState::Stop()
{
    // Tested before kEnabled is cleared below: a queued clone is marked for destruction only if it
    // was enabled.
    if (IsEnabled() && HasFlag(kQueuedClone))
        SetFlag(kDestroyPending, true);
    SetFlag(kEnabled, false);
    m_Time = 0.0;
    m_SampleTime = WrapAnimationTime(0.0f, m_ClipStart, m_ClipStop, m_WrapMode);
    SetFlag(kFading, false);
    SetFlag(kStopWhenFaded, false);
    SetCursorState(kCursorTimeSet);
}

void AnimationState::OnClipChanged(AnimationClip* clip)
{
    if (clip != nullptr)
    {
        const std::pair<float, float> range = clip->GetRange();
        m_ClipStart = range.first;
        m_ClipStop = range.second;
        SetFlag(kClipHasEvents, !clip->m_Events.empty());
    }
    else
    {
        m_Clip = nullptr;
        SetFlag(kClipHasEvents, false);
    }
    ownerDirtyMask |= 1;
}

void AnimationClipStatesNotify(AnimationClip* clip, ClipStateList& states)
{
    for (ClipStateLink* link = states.head.next; link != &states.head; link = link->next)
        link->state->OnClipChanged(clip);
    // Unlinking waits for a second pass, since the walk above reads each link's next after the
    // call.
    if (clip == nullptr)
        while (!states.empty())
            ClipStateList::Unlink(*states.head.next);
}

// Fires the events from the cursor up to and including target. False means that a handler moved
// the time or changed the direction, and Update then drops the second stretch of the step. refClip
// and refTime name the same instant in clip time and play time; reversed says that one runs
// against the other.
bool AnimationState::FireEvents(AnimationEventReceiver* owner, bool forward, bool reversed, float target,
                                float refClip, double refTime, float previousSampleTime)
{
    if (m_Clip == nullptr)
        return true;
    std::vector<AnimationEvent>& events = m_Clip->m_Events;
    const int32_t n = int32_t(events.size());
    const float s = previousSampleTime;
    if (GetCursorState() == kCursorTimeSet)
    {
        int32_t found = -1;
        // Relies on a list sorted by time. With events at 0.2, 0.5 and 0.9 and an old sample time
        // of 0.5, both directions begin at index 1.
        if (forward)
        {
            for (int32_t i = 0; i < n && found < 0; ++i)
                if (events[size_t(i)].time >= s)
                    found = i;
        }
        else
        {
            for (int32_t i = n - 1; i >= 0 && found < 0; --i)
                if (events[size_t(i)].time <= s)
                    found = i;
        }
        if (found >= 0)
        {
            m_NextEventIndex = found;
            SetCursorState(0);
        }
        else
            SetCursorState(kCursorNotFound);
    }
    int32_t c = m_NextEventIndex;
    if (c < 0)
        return true;
    const float priorSpeed = m_Speed;
    while (c < n)
    {
        AnimationEvent& e = events[size_t(c)];
        if ((forward && e.time > target) || (!forward && e.time < target))
            return true;
        const float eventTime = e.time;
        if (owner != nullptr)
        {
            e.stateSender = this;
            owner->DeliverAnimationEvent(e, *this);
            // A handler may have changed the clip's event list: the record is not used again.
        }
        if (m_Clip != nullptr && size_t(c) < m_Clip->m_Events.size())
            m_Clip->m_Events[size_t(c)].stateSender = nullptr;
        if (GetCursorState() == kCursorTimeSet)
        {
            // An unchanged speed sign or a moved sample time means that the handler chose a new
            // time, which must stand. Otherwise the state goes back to the instant of the event.
            if (SpeedSign(m_Speed) == SpeedSign(priorSpeed) || m_SampleTime != s)
                return false;
            // With refClip 0 at play time 4, an event at 0.5 puts the play time at 4.5, even if
            // the update had already gone on to 4.8.
            const double offset = double(eventTime - refClip);
            m_Time = double(float(reversed ? refTime - offset : refTime + offset));
            m_SampleTime = eventTime;
            if (m_Speed == 0.0f)
                SetCursorState(kCursorMask);
            else
            {
                // Playback now runs the other way, so the next event is the neighbour on the side
                // it came from.
                m_NextEventIndex = forward ? c - 1 : c + 1;
                SetCursorState(0);
            }
            return false;
        }
        c = m_NextEventIndex + (forward ? 1 : -1);
        m_NextEventIndex = c;
        if (c < 0)
            return true;
        if (m_Clip == nullptr)
            return true;
    }
    return true;
}

// Returns true when a finished fade has stopped the state in this call.
bool AnimationState::Update(AnimationEventReceiver* owner, double now)
{
    const float delta = float(now - m_LastUpdateTime);
    m_LastUpdateTime = now;
    const float step = m_Speed * delta;
    bool result = false;
    if (step != 0.0f)
    {
        const double oldTime = m_Time;
        m_Time += double(step);
        const float oldSample = m_SampleTime;
        const float candidate = oldSample + step;
        const bool events = HasFlag(kClipHasEvents);
        const bool forward = m_Speed >= 0.0f;
        const float start = m_ClipStart;
        const float stop = m_ClipStop;
        const float length = stop - start;
        float newSample = candidate;
        switch (m_WrapMode)
        {
        case kWrapUnbounded:
            newSample = candidate;
            if (events)
                FireEvents(owner, forward, false, candidate, start, start, oldSample);
            break;
        case kWrapClampStop:
        case kWrapClampHold:
            newSample = float(std::clamp(m_Time, double(start), double(stop)));
            if (events)
                FireEvents(owner, forward, false, float(m_Time), start, start, oldSample);
            break;
        case kWrapRepeat:
            if (!(length > 0.0f))
            {
                newSample = start;
                break;
            }
            {
            const double w = double(start) + ((m_Time - start) - length * std::floor((m_Time - start) / length));
            if (candidate >= stop)
            {
                newSample = float(w);
                // In a clip from 0 to 2, a step from play time 3.8 to 4.2 gives w 0.2 and a cycle
                // start of 4. The stretch up to stop counts from 2, so an event at 1.9 lies at
                // 3.9; the rest counts from 4.
                const double cycleStart = m_Time - (w - start);
                if (events && FireEvents(owner, forward, false, stop, start, cycleStart - length, oldSample))
                {
                    m_NextEventIndex = 0;
                    SetCursorState(0);
                    FireEvents(owner, forward, false, float(w), start, cycleStart, oldSample);
                }
            }
            else if (candidate >= start)
            {
                newSample = candidate;
                if (events)
                    FireEvents(owner, forward, false, candidate, start, m_Time - (candidate - start), oldSample);
            }
            else
            {
                newSample = float(w);
                const double cycleEnd = m_Time + (stop - w);
                if (events && FireEvents(owner, forward, false, start, start, cycleEnd, oldSample))
                {
                    m_NextEventIndex = int32_t(m_Clip != nullptr ? m_Clip->m_Events.size() : 0) - 1;
                    SetCursorState(0);
                    FireEvents(owner, forward, false, float(w), start, cycleEnd - length, oldSample);
                }
            }
            break;
        }
        case kWrapMirror:
        {
            if (!(length > 0.0f))
            {
                newSample = start;
                break;
            }
            const float w = WrapAnimationTime(float(m_Time), start, stop, kWrapMirror);
            newSample = w;
            const int32_t c0 = CycleIndex(oldTime, start, length);
            const int32_t c1 = CycleIndex(m_Time, start, length);
            const bool direction = forward != ((c1 & 1) != 0);
            if (!events)
                break;
            const std::vector<AnimationEvent>* list = m_Clip != nullptr ? &m_Clip->m_Events : nullptr;
            if (c0 == c1)
                FireEvents(owner, direction, false, w, start, m_Time - (w - start), oldSample);
            else if (!direction)
            {
                // The play time of the turn at stop: from 1.8 to 2.3 in a clip from 0 to 2, w is
                // 1.7 and r is 2.
                const double r = m_Speed < 0.0f ? m_Time + (stop - w) : m_Time - (stop - w);
                if (FireEvents(owner, true, m_Speed < 0.0f, stop, stop, r, oldSample) && list != nullptr &&
                    !list->empty())
                {
                    int32_t last = int32_t(list->size()) - 1;
                    // An event exactly at stop fired on the way up and must not fire again on the
                    // way down.
                    m_NextEventIndex = list->back().time == stop ? last - 1 : last;
                    SetCursorState(0);
                    FireEvents(owner, false, m_Speed >= 0.0f, w, start, r, oldSample);
                }
            }
            else
            {
                const double r = m_Speed < 0.0f ? m_Time + (w - start) : m_Time - (w - start);
                if (FireEvents(owner, false, m_Speed >= 0.0f, start, start, r, oldSample) && list != nullptr &&
                    !list->empty())
                {
                    // The same rule for the turn at start; with a single event there, index 1 ends
                    // the walk at once.
                    m_NextEventIndex = list->front().time == start ? 1 : 0;
                    SetCursorState(0);
                    FireEvents(owner, true, m_Speed < 0.0f, w, stop, r, oldSample);
                }
            }
            break;
        }
        default:
            if (!m_ReportedUnknownWrapMode)
            {
                ReportEngineMessage("Unknown wrapMode", 0, "", 0, kLogError);
                m_ReportedUnknownWrapMode = true;
            }
            newSample = candidate;
            break;
        }
        // A handler may have moved the sample time through SetTime, Stop or a change of direction;
        // its value then wins over the computed one.
        if (m_SampleTime == oldSample)
            m_SampleTime = newSample;
    }

    if (!HasFlag(kEndFadeOutStarted) && (m_WrapMode == kWrapUnbounded || m_WrapMode == kWrapClampStop))
    {
        const double over = m_Speed >= 0.0f ? m_Time - double(m_EndTime - fadeOutLength)
                                            : double(m_EndTime + fadeOutLength) - m_Time;
        if (over > 0.0)
        {
            FadeTo(0.0f, fadeOutLength, true);
            // Has to follow FadeTo, which clears the flag; while it is set, later updates do not
            // start the fade again.
            SetFlag(kEndFadeOutStarted, true);
            result = UpdateFade(fadeOutLength == 0.0f, float(over));
        }
    }
    if (IsFading())
        result = UpdateFade(false, delta);
    return result;
}
