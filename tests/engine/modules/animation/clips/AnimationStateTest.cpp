// Legacy animation states: the wrap table, stepping, fades and stops, and the event cursor across
// loops, back-and-forth turns and handlers that pause or move the state.
#include "engine/modules/animation/AnimationState.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct Recorder : AnimationEventReceiver
{
    std::vector<float> delivered;
    std::function<void(AnimationState&)> onEvent;
    bool DeliverAnimationEvent(AnimationEvent& event, AnimationState& state) override
    {
        delivered.push_back(event.time);
        EXPECT_EQ(event.stateSender, &state);
        if (onEvent)
            onEvent(state);
        return true;
    }
};

// A clip over [0, 1] (a float curve keyed at both ends) with events at the given times.
AnimationClip& ClipWithEvents(AnimationObjects& objects, std::vector<float> times)
{
    AnimationClip& clip = objects.Make<AnimationClip>("Clip");
    FloatCurve curve;
    curve.curve.AddKey({0, 0, 0, 0});
    curve.curve.AddKey({1, 1, 0, 0});
    clip.m_FloatCurves.push_back(curve);
    for (float t : times)
    {
        AnimationEvent event;
        event.time = t;
        clip.m_Events.push_back(event);
    }
    clip.OnAfterLoad(kLoadModeFromFile);
    return clip;
}
} // namespace

TEST(AnimationStateTest, WrapTable)
{
    struct Case
    {
        int32_t mode;
        float t, expected;
    };
    const Case cases[] = {
        {2, 2.25f, 0.25f}, {2, -0.25f, 0.75f}, {2, 1.0f, 0.0f},  {4, 1.25f, 0.75f}, {4, 2.25f, 0.25f},
        {4, 1.0f, 1.0f},   {1, 1.5f, 1.0f},    {8, -0.5f, 0.0f}, {0, 1.5f, 1.5f},   {3, 7.0f, 7.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WrapAnimationTime(c.t, 0.0f, 1.0f, c.mode), c.expected) << c.mode << " " << c.t;
}

TEST(AnimationStateTest, EndsFadesAndSpeeds)
{
    AnimationObjects objects;
    AnimationClip& clip = ClipWithEvents(objects, {});
    AnimationState state;
    state.Init("Clip", &clip, kWrapClampStop, 0.0);
    state.SetEnabled(true, 0.0);
    state.weight = 1.0f;
    EXPECT_FALSE(state.Update(nullptr, 0.5));
    EXPECT_FLOAT_EQ(state.GetSampleTime(), 0.5f);
    // Past the clip stop with no fade-out: stopped in that update, its last frame kept aside.
    EXPECT_TRUE(state.Update(nullptr, 1.2));
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_FLOAT_EQ(state.GetStoppedAtSampleTime(), 1.0f);
    EXPECT_DOUBLE_EQ(state.GetTime(), 0.0);

    // Clamp-and-hold never ends; backwards clamp-and-stop ends at the clip start.
    AnimationState hold;
    hold.Init("Hold", &clip, kWrapClampHold, 0.0);
    hold.SetEnabled(true, 0.0);
    EXPECT_FALSE(hold.Update(nullptr, 5.0));
    EXPECT_TRUE(hold.IsEnabled());
    EXPECT_FLOAT_EQ(hold.GetSampleTime(), 1.0f);
    AnimationState back;
    back.Init("Back", &clip, kWrapClampStop, 0.0);
    back.SetSpeed(-1.0f);
    EXPECT_FLOAT_EQ(back.GetEndTime(), 0.0f);
    back.SetEnabled(true, 0.0);
    back.SetTime(0.5);
    EXPECT_TRUE(back.Update(nullptr, 0.6));

    // A fade towards the current weight completes in the next update; a second, longer fade
    // towards the same target keeps the faster one.
    AnimationState fade;
    fade.Init("Fade", &clip, kWrapRepeat, 0.0);
    fade.SetEnabled(true, 0.0);
    fade.weight = 0.0f;
    fade.FadeTo(1.0f, 1.0f, false);
    fade.FadeTo(1.0f, 4.0f, false);
    fade.Update(nullptr, 0.5);
    EXPECT_FLOAT_EQ(fade.weight, 0.5f);
    fade.FadeTo(0.5f, 1.0f, false);
    fade.Update(nullptr, 0.501);
    EXPECT_FALSE(fade.IsFading());
    EXPECT_FLOAT_EQ(fade.weight, 0.5f);

    // Speed 0 holds the time; SetNormalizedTime scales the clip stop.
    fade.SetSpeed(0.0f);
    const double held = fade.GetTime();
    fade.Update(nullptr, 3.0);
    EXPECT_DOUBLE_EQ(fade.GetTime(), held);
    fade.SetNormalizedTime(0.5f);
    EXPECT_DOUBLE_EQ(fade.GetTime(), 0.5);

    // Re-enabling does not play the time that passed while disabled.
    AnimationState idle;
    idle.Init("Idle", &clip, kWrapRepeat, 0.0);
    idle.SetEnabled(true, 0.0);
    idle.Update(nullptr, 0.2);
    idle.SetEnabled(false, 0.2);
    idle.SetEnabled(true, 5.0);
    idle.Update(nullptr, 5.1);
    EXPECT_NEAR(idle.GetTime(), 0.3, 1e-6);
}

TEST(AnimationStateTest, UnknownWrapModeIsReportedOncePerState)
{
    AnimationObjects objects;
    AnimationClip& clip = ClipWithEvents(objects, {});
    AnimationState state;
    state.Init("Odd", &clip, 3, 0.0);
    state.SetEnabled(true, 0.0);
    LogCapture log;
    for (int frame = 1; frame <= 5; ++frame)
        state.Update(nullptr, frame * 0.5);
    EXPECT_EQ(CountMessages(log, "Unknown wrapMode"), 1u);
    EXPECT_FLOAT_EQ(state.GetSampleTime(), 2.5f) << "samples unbounded";
    EXPECT_TRUE(state.IsEnabled()) << "never ends by itself";
}

TEST(AnimationStateTest, EventsAcrossLoopsTurnsAndHandlers)
{
    AnimationObjects objects;
    {
        // Looping from 0.8 to 1.1: the rest of the old cycle (0.9), then the cursor restarts at 0
        // and 0.2 waits for the next step.
        AnimationClip& clip = ClipWithEvents(objects, {0.2f, 0.9f});
        AnimationState state;
        state.Init("Loop", &clip, kWrapRepeat, 0.0);
        state.SetEnabled(true, 0.0);
        Recorder recorder;
        state.Update(&recorder, 0.8);
        EXPECT_EQ(recorder.delivered, std::vector<float>{0.2f});
        recorder.delivered.clear();
        state.Update(&recorder, 1.1);
        EXPECT_EQ(recorder.delivered, std::vector<float>{0.9f});
        EXPECT_EQ(state.GetNextEventIndex(), 0);
        recorder.delivered.clear();
        state.Update(&recorder, 1.3);
        EXPECT_EQ(recorder.delivered, std::vector<float>{0.2f});
    }
    {
        // Back and forth: an event at the clip stop is delivered once at the turn.
        AnimationClip& clip = ClipWithEvents(objects, {0.5f, 1.0f});
        AnimationState state;
        state.Init("PingPong", &clip, kWrapMirror, 0.0);
        state.SetEnabled(true, 0.0);
        Recorder recorder;
        for (double now : {0.4, 0.8, 1.2, 1.6})
            state.Update(&recorder, now);
        EXPECT_EQ(recorder.delivered, (std::vector<float>{0.5f, 1.0f, 0.5f}));
    }
    {
        // Backwards from 0.7 to 0.5 over events at 0.2 and 0.6 delivers 0.6 only.
        AnimationClip& clip = ClipWithEvents(objects, {0.2f, 0.6f});
        AnimationState state;
        state.Init("Back", &clip, kWrapClampHold, 0.0);
        state.SetEnabled(true, 0.0);
        state.SetTime(0.7);
        state.SetSpeed(-1.0f);
        Recorder recorder;
        state.Update(&recorder, 0.2);
        EXPECT_EQ(recorder.delivered, std::vector<float>{0.6f});
    }
    {
        // A handler that sets speed 0 pauses exactly at its event; resuming skips it.
        AnimationClip& clip = ClipWithEvents(objects, {0.0f, 0.3f, 0.6f});
        AnimationState state;
        state.Init("Pause", &clip, kWrapClampHold, 0.0);
        state.SetEnabled(true, 0.0);
        Recorder recorder;
        recorder.onEvent = [](AnimationState& s)
        {
            if (s.GetSampleTime() < 0.3f && s.GetSpeed() != 0.0f && s.GetNextEventIndex() == 1)
                s.SetSpeed(0.0f);
        };
        state.Update(&recorder, 0.5);
        EXPECT_EQ(recorder.delivered, (std::vector<float>{0.0f, 0.3f}));
        EXPECT_FLOAT_EQ(state.GetSampleTime(), 0.3f);
        EXPECT_NEAR(state.GetTime(), 0.3, 1e-6);
        recorder.onEvent = nullptr;
        recorder.delivered.clear();
        state.SetSpeed(1.0f);
        state.Update(&recorder, 0.9);
        EXPECT_EQ(recorder.delivered, std::vector<float>{0.6f});
    }
    {
        // A handler that sets the time stops the delivery for this update; the time it set stays.
        AnimationClip& clip = ClipWithEvents(objects, {0.1f, 0.2f});
        AnimationState state;
        state.Init("Jump", &clip, kWrapClampHold, 0.0);
        state.SetEnabled(true, 0.0);
        Recorder recorder;
        recorder.onEvent = [](AnimationState& s) { s.SetTime(0.9); };
        state.Update(&recorder, 0.5);
        EXPECT_EQ(recorder.delivered, std::vector<float>{0.1f});
        EXPECT_FLOAT_EQ(state.GetSampleTime(), 0.9f);
    }
}

TEST(AnimationStateTest, DestroyedClipLeavesNoPointerInItsStates)
{
    AnimationObjects objects;
    AnimationClip* clip = &ClipWithEvents(objects, {0.5f});
    AnimationState state;
    state.Init("Gone", clip, kWrapRepeat, 0.0);
    EXPECT_TRUE(state.HasFlag(AnimationState::kClipHasEvents));
    state.ownerDirtyMask = 0;
    DestroySingleObject(clip);
    EXPECT_EQ(state.GetClip(), nullptr);
    EXPECT_FALSE(state.HasFlag(AnimationState::kClipHasEvents));
    EXPECT_EQ(state.ownerDirtyMask & 1, 1);
    state.SetEnabled(true, 0.0);
    state.Update(nullptr, 0.5);
}

TEST(AnimationStateTest, AnEventAtTheClipStopOfALoopFiresOncePerLoop)
{
    AnimationObjects objects;
    AnimationClip& clip = ClipWithEvents(objects, {1.0f});
    AnimationState state;
    state.Init("Loop", &clip, kWrapRepeat, 0.0);
    state.SetEnabled(true, 0.0);
    Recorder recorder;
    for (int frame = 1; frame <= 130; ++frame)
        state.Update(&recorder, frame * 0.08);
    EXPECT_EQ(recorder.delivered.size(), 10u) << "ten loops in ten seconds";
}
