// `AnimationState`: the play record of one clip inside one legacy `Animation` component: play
// time, speed, weight, wrap mode, enabled flag, layer and fade. Once per update of its owner an
// enabled state advances its time, wraps it into the clip's range by its wrap mode, delivers the
// clip events the step passed over (through the owner's `AnimationEventReceiver`), steps its fade
// and stops itself at its end. A plain record owned by its component (no instance ID).
//
// Wrap modes: 0 unbounded (never wrapped, ends at the end time), 1 clamp and stop, 2 repeat,
// 4 back and forth, 8 clamp and hold. Any other value samples like 0 but never ends; it logs
// "Unknown wrapMode" once per state (not once per update).
//
// Event cursor: the next event index with its state (valid; 0x200 the time was set, seek again;
// 0x400 the last seek found nothing; 0x600 paused on an event by a handler that set speed 0).
// A forward step delivers the events in (previous sample time, new sample time], or from the
// previous time itself when the cursor was sought in this step; at a loop wrap the rest of the
// old cycle is delivered, the cursor restarts and the new cycle follows; at a back-and-forth turn
// an event exactly at the turning end is delivered once. At most one wrap or turn per update.
//
// Main thread only.
#pragma once

#include "engine/modules/animation/AnimationClip.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class AnimationState;

// What a state's owner does with an event that fires: answers false when its game object is not
// active in the hierarchy (the cursor still moves on). Handlers may change the state.
class AnimationEventReceiver
{
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool DeliverAnimationEvent(AnimationEvent& event, AnimationState& state) = 0;
};

enum AnimationWrapMode : int32_t
{
    kWrapUnbounded = 0,
    kWrapClampStop = 1,
    kWrapRepeat = 2,
    kWrapMirror = 4,
    kWrapClampHold = 8,
};

// The sample time of play time `t` in [start, stop] by wrap mode (all float32).
float WrapAnimationTime(float t, float start, float stop, int32_t mode);

class AnimationState
{
    // First in the record: the handle of its managed object (Scripting::HandleHeldObject).
    uint32_t m_ScriptHandle = 0;

public:
    enum Flags : uint16_t
    {
        kFading = 0x1,
        kEnabled = 0x2,
        kStopWhenFaded = 0x4,
        kQueuedClone = 0x8,
        kOwnsCurveTable = 0x10,
        kEndFadeOutStarted = 0x20,
        kDestroyPending = 0x40,
        kClipHasEvents = 0x80,
        kCursorTimeSet = 0x200,
        kCursorNotFound = 0x400,
        kCursorMask = 0x600,
    };

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // A fresh state of `clip` (null allowed) under `name`, its last update time `now`.
    void Init(const std::string& name, AnimationClip* clip, int32_t wrapMode, double now);
    // Steps the state; true when a completed fade stopped it in this update.
    bool Update(AnimationEventReceiver* owner, double now);

    void SetTime(double time);
    void SetNormalizedTime(float fraction) { SetTime(double(m_ClipStop * fraction)); }
    float GetLength() const { return m_ClipStop; }
    void SetSpeed(float speed);
    void SetEnabled(bool enabled, double now);
    void SetWrapMode(int32_t mode);
    void FadeTo(float target, float length, bool stopWhenFaded);
    bool UpdateFade(bool completeNow, float dt);
    void Stop();

    // The managed `AnimationState` object standing for this state (created on first request, held
    // by the handle at the start of the record); null when the scripting API has no such class.
    ScriptingObjectPtr GetScriptObject();

    // The clip changed (refresh range and event flag) or is going away (null).
    void OnClipChanged(AnimationClip* clip);

    bool IsEnabled() const { return (m_Flags & kEnabled) != 0; }
    bool IsFading() const { return (m_Flags & kFading) != 0; }
    bool HasFlag(uint16_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint16_t flag, bool on) { m_Flags = on ? uint16_t(m_Flags | flag) : uint16_t(m_Flags & ~flag); }
    uint16_t GetCursorState() const { return m_Flags & kCursorMask; }
    void SetCursorState(uint16_t state) { m_Flags = uint16_t((m_Flags & ~kCursorMask) | state); }

    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    double GetTime() const { return m_Time; }
    float GetSampleTime() const { return m_SampleTime; }
    void SetSampleTime(float t) { m_SampleTime = t; }
    float GetSpeed() const { return m_Speed; }
    int32_t GetWrapMode() const { return m_WrapMode; }
    float GetClipStart() const { return m_ClipStart; }
    float GetClipStop() const { return m_ClipStop; }
    float GetEndTime() const { return m_EndTime; }
    float GetStoppedAtSampleTime() const { return m_StoppedAtSampleTime; }
    int32_t GetNextEventIndex() const { return m_NextEventIndex; }
    void SetNextEventIndex(int32_t index) { m_NextEventIndex = index; }

    float weight = 0.0f;
    int32_t layer = 0;
    float fadeOutLength = 0.0f;
    int32_t ownerDirtyMask = 3;
    float savedWeight = 0.0f;
    std::string sourceName;
    // One entry per bound property of the owner: this state's clip curve for it, or null. A
    // queued clone starts with a copy of its source's table.
    std::vector<const void*> curveTable;

private:
    // Delivers the clip's events up to `target`; false when a handler moved the state's time.
    bool FireEvents(AnimationEventReceiver* owner, bool forward, bool reversed, float target, float refClip,
                    double refTime, float previousSampleTime);
    void RecomputeEndTime();
    void LinkClip(AnimationClip* clip);

    ClipStateLink m_Link;
    AnimationClip* m_Clip = nullptr;
    std::string m_Name;
    double m_Time = 0.0;
    double m_LastUpdateTime = 0.0;
    float m_SampleTime = 0.0f;
    float m_Speed = 1.0f;
    float m_EndTime = 0.0f;
    float m_FadeTarget = 0.0f;
    float m_FadeSpeed = 0.0f;
    float m_StoppedAtSampleTime = 0.0f;
    float m_ClipStart = 0.0f;
    float m_ClipStop = 0.0f;
    int32_t m_NextEventIndex = -1;
    int32_t m_WrapMode = 0;
    uint16_t m_Flags = 0;
    bool m_ReportedUnknownWrapMode = false;
};

// The clip-changed hook of the legacy side: refreshes every state of the clip's list (or clears
// their clip pointers when it goes away, then empties the list).
void AnimationClipStatesNotify(AnimationClip* clip, ClipStateList& states);
