// The tweening stand-in: easing curves, value tweens with delays and callbacks, the rotate mode,
// sequences and their controls (complete, restart, kill, with the refusals on killed, nested and
// endless tweens), inserted children, kill callbacks, kills by target, shakes, and the per-frame
// manager.
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Ease.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/TweenSequenceBuilder.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/Throw.h"
#include "tests/platform/kits/tween/TweenProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace DG::Tweening;

namespace
{
// The callbacks append to this list in the order they run, so comparing it with a whole expected
// vector checks order and count at once. The fixture's constructor empties it before each of its
// tests.
std::vector<std::string> g_Calls;

void StartedA() { g_Calls.push_back("start A"); }
void CompletedA() { g_Calls.push_back("complete A"); }
void StartedB() { g_Calls.push_back("start B"); }
void CompletedB() { g_Calls.push_back("complete B"); }
void Fails() { Runtime::ThrowNullReference("no panel"); }
// The getter and setter of a target destroyed meanwhile: they raise as the engine's do.
void GetFromDestroyed(System::Object*, float*) { Runtime::ThrowNullReference("the object was destroyed"); }
// The number of writes SetThenFail still lets through. A test sets it before the first frame that
// writes, since nothing else resets it.
int g_SetsBeforeFailing = 0;
void SetThenFail(System::Object* target, const float* in)
{
    // The test comes before the decrement: from 2, the first two calls see 2 and 1 and write, the
    // third sees 0 and throws, and later calls go on throwing.
    if (g_SetsBeforeFailing-- <= 0)
        Runtime::ThrowNullReference("the object was destroyed");
    TweenProbe::Set(target, in);
}

// A start callback that starts a second tween, of the probe, from inside the frame's step.
TweenProbe* g_Probe = nullptr;
// Runs as a start callback without arguments, so it finds its target through g_Probe, which the
// test must set before stepping the first frame.
void MakeFollower()
{
    const float end[3] = {10.0f, 0.0f, 0.0f};
    DOTween::To(g_Probe, &TweenProbe::Get, &TweenProbe::Set, end, 1, 1.0f)->SetEase(Ease::Linear);
}

// The function is a template argument and the delegate gets a null receiver, which is why the
// callbacks are free functions that record into globals. Delegate::Of is given the TweenCallback
// class, and the cast relies on that.
template <auto F>
TweenCallback* Callback()
{
    return static_cast<TweenCallback*>(System::Delegate::Of<F>(Runtime::ClassOf<TweenCallback>(), nullptr));
}

// Frames of 1/8 s: binary fractions, so elapsed times add up exactly.
constexpr float kFrame = 0.125f;

// The tween manager is shared by the whole process, so each test starts and ends by killing the
// tweens in it. Counts such as TotalActiveTweens are then about the running test alone.
class TweenKitTest : public testing::Test
{
protected:
    TweenKitTest()
    {
        // Kills what is left, then steps a frame of no length so that the manager runs without
        // time passing. The list is cleared after both, so nothing they may record reaches the
        // test.
        DOTween::KillAll();
        DOTween::ManualUpdate(0.0f);
        g_Calls.clear();
        probe = Runtime::New<TweenProbe>();
    }
    ~TweenKitTest() override { DOTween::KillAll(); }

    // Moves only the first component, as the count is 1. The starting value is not given here: the
    // tween reads it through the getter when it starts, so a move appended after another sets out
    // from where that one ended.
    Tweener* MoveTo(float end, float duration)
    {
        const float values[3] = {end, 0.0f, 0.0f};
        return DOTween::To(probe, &TweenProbe::Get, &TweenProbe::Set, values, 1, duration);
    }
    // Eight frames make one second. The manager is stepped by hand, so the tests do not depend on
    // the clock.
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            DOTween::ManualUpdate(kFrame);
    }

    TweenProbe* probe = nullptr;
};
} // namespace

TEST(EaseTest, CurvesMeetTheirEndsAndShapes)
{
    struct Case
    {
        Ease ease;
        float fraction;
        float expected;
    };
    // Expected values follow from the curves' formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75,
    // InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625. Unset and the unknown value 99 both expect
    // OutQuad's 0.75. InOutBack leaves the range 0 to 1 on both sides. The OutBounce rows take its
    // touch at 1, the low points between touches, and a point on the first arc, 7.5625 * 0.2^2 =
    // 0.3025.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::Unset, 0.5f, 0.75f},          {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.75f, 1.0996818f}, {static_cast<Ease>(99), 0.5f, 0.75f},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::OutSine, 0.25f, 0.3826834f},
        {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},  {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},   {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
        {Ease::OutBounce, 2.25f / 2.75f, 0.9375f}, {Ease::OutBounce, 2.625f / 2.75f, 0.984375f},
        {Ease::OutBounce, 0.2f, 0.3025f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, since a tween must land on its end value without
        // rounding. A duration of 2 rather than 1 shows that the time is divided by it.
        EXPECT_EQ(EaseManager::Evaluate(c.ease, 0.0f, 2.0f), 0.0f);
        EXPECT_EQ(EaseManager::Evaluate(c.ease, 2.0f, 2.0f), 1.0f);
        EXPECT_NEAR(EaseManager::Evaluate(c.ease, c.fraction * 2.0f, 2.0f), c.expected, 1e-5f);
    }
    // With no duration there is no fraction to compute (0 / 0), and the curve counts as finished.
    EXPECT_EQ(EaseManager::Evaluate(Ease::Linear, 0.0f, 0.0f), 1.0f);
}

TEST_F(TweenKitTest, TweenerEasesToItsEndExactlyAndRunsItsCallbacksOnce)
{
    probe->values[0] = 115.0f;
    // 2.5 s is 20 frames, checked after 1, 10, 19 and 20 of them. Making the tween neither writes
    // nor runs a callback; that begins with the first frame.
    Tweener* slide = MoveTo(0.0f, 2.5f);
    slide->SetEase(Ease::InOutBack)->OnStart(Callback<&StartedA>())->OnComplete(Callback<&CompletedA>());
    EXPECT_EQ(probe->writes, 0);
    EXPECT_TRUE(g_Calls.empty());
    Frames(1);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"start A"});
    Frames(9);
    EXPECT_NEAR(probe->values[0], 57.5f, 1e-3f);
    Frames(9);
    // Frame 19 is at 0.95 of the time, where InOutBack is a little above 1, so the value has
    // passed its end and lies just below 0. The next frame must bring it back to exactly 0.
    EXPECT_GT(probe->values[0], -20.0f);
    EXPECT_LT(probe->values[0], 0.0f);
    Frames(1);
    EXPECT_EQ(probe->values[0], 0.0f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"start A", "complete A"}));
    // Auto-kill is on by default: the completed tween is gone.
    EXPECT_FALSE(slide->IsActive());
    EXPECT_TRUE(slide->WasCompleted());
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    // The count is kept because the value alone would not show a finished tween writing the same
    // end again.
    const int32_t writes = probe->writes;
    Frames(4);
    EXPECT_EQ(probe->writes, writes);
}

TEST_F(TweenKitTest, DelayIsWaitedOutAndItsRemainderPlayed)
{
    // Two frames make 0.25 s, still inside the delay, so there is no write and no start. The third
    // reaches 0.375 s, and the 0.075 s beyond the delay are played at once: 10 * 0.075 = 0.75. The
    // comparison allows an error because 0.3 is no binary fraction.
    MoveTo(10.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.3f)->OnStart(Callback<&StartedA>());
    Frames(2);
    EXPECT_EQ(probe->writes, 0);
    EXPECT_TRUE(g_Calls.empty());
    Frames(1);
    EXPECT_EQ(g_Calls.size(), 1u);
    EXPECT_NEAR(probe->values[0], 0.75f, 1e-5f);
}

TEST_F(TweenKitTest, RotateModeFastTurnsTheShorterWayAndSnappingRounds)
{
    struct Case
    {
        float from;
        float to;
        float halfway;
    };
    // Halfway values show the direction taken. From 350 to 10 the turn is +20, so halfway is 360,
    // not wrapped to 0; from 10 to 350 it is -20, giving 0. A half turn goes upwards, 180 to 0 by
    // way of 270. From 0 to 540 the whole turn is dropped and 180 remains, giving 90.
    const Case cases[] = {{0.0f, 180.0f, 90.0f}, {180.0f, 0.0f, 270.0f}, {350.0f, 10.0f, 360.0f},
                          {10.0f, 350.0f, 0.0f}, {0.0f, 540.0f, 90.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        probe->values[2] = c.from;
        const float end[3] = {0.0f, 0.0f, c.to};
        Tweener* turn = DOTween::To(probe, &TweenProbe::Get, &TweenProbe::Set, end, 3, 1.0f);
        turn->SetRotateMode(RotateMode::Fast)->SetEase(Ease::Linear);
        Frames(4);
        EXPECT_NEAR(probe->values[2], c.halfway, 1e-4f);
        Frames(4);
        // The last write is the end as it was asked for, 0 or 540, and not the equivalent angle
        // the turn arrived at.
        EXPECT_EQ(probe->values[2], c.to);
    }
    probe->values[0] = 0.0f;
    MoveTo(10.0f, 1.0f)->SetSnapping(true)->SetEase(Ease::Linear);
    // Three frames give 10 * 0.375 = 3.75, which snapping rounds to 4.
    Frames(3);
    EXPECT_EQ(probe->values[0], 4.0f);
}

TEST_F(TweenKitTest, SequencePlaysItsChildrenInTurn)
{
    Sequence* sequence = DOTween::Sequence();
    sequence->Pause();
    sequence->SetAutoKill(false)->SetRecyclable(true);
    sequence->Append(MoveTo(8.0f, 1.0f)->SetEase(Ease::Linear)->OnComplete(Callback<&CompletedA>()));
    sequence->Append(MoveTo(0.0f, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.25f)->OnStart(Callback<&StartedB>()));
    // The second child's delay counts towards the length: 1 + 0.25 + 0.5 = 1.75. The active count
    // below is 1 because nested tweens belong to their sequence and are not counted.
    EXPECT_EQ(sequence->Duration(), 1.75f);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
    Frames(2);
    EXPECT_EQ(probe->writes, 0);
    sequence->Play();
    Frames(4);
    EXPECT_EQ(probe->values[0], 4.0f);
    Frames(4);
    EXPECT_EQ(probe->values[0], 8.0f);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"complete A"});
    // The second child's delay runs inside the sequence.
    Frames(1);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"complete A"});
    // Ten frames are 1.25 s, exactly the end of the delay. The child starts here, but no time of
    // its own has passed, so the value is still 8.
    Frames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"complete A", "start B"}));
    EXPECT_EQ(probe->values[0], 8.0f);
    Frames(2);
    EXPECT_EQ(probe->values[0], 4.0f);
    Frames(2);
    EXPECT_EQ(probe->values[0], 0.0f);
    // With auto-kill off a finished sequence stays active and can be used again, though it no
    // longer plays.
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_TRUE(sequence->IsActive());
    EXPECT_FALSE(sequence->IsPlaying());
}

TEST_F(TweenKitTest, CompleteJumpsToTheEndOnceAndRestartReplaysFromTheDelay)
{
    Sequence* sequence = DOTween::Sequence();
    sequence->Pause();
    sequence->SetAutoKill(false)->SetRecyclable(true)->SetDelay(0.5f)->SetLoops(2);
    sequence->Append(MoveTo(8.0f, 1.0f)->SetEase(Ease::Linear)->OnComplete(Callback<&CompletedA>()));
    // Completing skips the 0.5 s delay and counts both loops as done, though no frame has run.
    sequence->Complete();
    EXPECT_EQ(probe->values[0], 8.0f);
    EXPECT_EQ(sequence->CompletedLoops(), 2);
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_TRUE(sequence->IsActive());
    // The record is copied, not spelled out, so the test does not fix how often the child's
    // callback runs when two loops are jumped over.
    const std::vector<std::string> afterComplete = g_Calls;
    EXPECT_FALSE(afterComplete.empty());
    // A second complete and a plain play change nothing.
    const int32_t writes = probe->writes;
    sequence->Complete();
    sequence->Play();
    Frames(4);
    EXPECT_EQ(probe->writes, writes);
    EXPECT_EQ(g_Calls, afterComplete);

    // Restart puts the value back to 0 at once, before any frame. Four frames then wait out the
    // delay, four reach the middle of the first loop (4), and eight more the middle of the second,
    // again 4 but with one loop completed.
    sequence->Restart();
    EXPECT_EQ(probe->values[0], 0.0f);
    EXPECT_FALSE(sequence->IsComplete());
    Frames(4);
    EXPECT_EQ(probe->values[0], 0.0f);
    Frames(4);
    EXPECT_EQ(probe->values[0], 4.0f);
    Frames(8);
    EXPECT_EQ(probe->values[0], 4.0f);
    EXPECT_EQ(sequence->CompletedLoops(), 1);
    Frames(4);
    EXPECT_EQ(probe->values[0], 8.0f);
    EXPECT_TRUE(sequence->IsComplete());

    // Restart without its delay plays at once.
    sequence->Restart(false);
    // Two frames are 0.25 s of the move, 8 * 0.25 = 2. Had the delay been waited for, the value
    // would still be 0.
    Frames(2);
    EXPECT_EQ(probe->values[0], 2.0f);
}

TEST_F(TweenKitTest, KilledNestedAndEndlessTweensIgnoreTheControls)
{
    const int64_t warnings = DOTween::GetWarningCount();
    Sequence* killed = DOTween::Sequence();
    killed->SetAutoKill(false);
    Tweener* nested = MoveTo(8.0f, 1.0f);
    killed->Append(nested);
    // Killing a sequence kills its children too. Of the three calls made on it afterwards only two
    // add a warning, and none raises the kill count or writes a value.
    killed->Kill();
    EXPECT_EQ(killed->GetKillCount(), 1);
    EXPECT_FALSE(killed->WasCompleted());
    EXPECT_FALSE(nested->IsActive());
    killed->Complete();
    killed->Restart();
    killed->Kill(true);
    EXPECT_EQ(killed->GetKillCount(), 1);
    EXPECT_FALSE(killed->IsComplete());
    EXPECT_EQ(probe->writes, 0);
    EXPECT_EQ(DOTween::GetWarningCount(), warnings + 2);

    Sequence* holder = DOTween::Sequence();
    Tweener* child = MoveTo(8.0f, 1.0f);
    holder->Append(child);
    // A nested tween is controlled through its sequence alone: each of these three calls is
    // refused with a warning, which takes the count from 2 to 5, and the child stays active.
    child->Complete();
    child->Restart();
    child->Kill();
    EXPECT_TRUE(child->IsActive());
    EXPECT_EQ(probe->writes, 0);
    EXPECT_EQ(DOTween::GetWarningCount(), warnings + 5);

    Sequence* endless = DOTween::Sequence();
    endless->SetLoops(-1);
    endless->Append(MoveTo(8.0f, 1.0f)->SetEase(Ease::Linear));
    // The holder's child moves the same component of the same probe, so it has to go before frames
    // run, or two tweens would write over each other.
    holder->Kill();
    Frames(2);
    // An endless sequence has no end to jump to, so it plays on from where it was. Ten frames in
    // all are 1.25 s, a quarter into the second loop: 8 * 0.25 = 2.
    endless->Complete();
    EXPECT_FALSE(endless->IsComplete());
    EXPECT_TRUE(endless->IsPlaying());
    EXPECT_EQ(probe->values[0], 2.0f);
    Frames(8);
    EXPECT_EQ(probe->values[0], 2.0f);
    EXPECT_EQ(endless->CompletedLoops(), 1);
    // Kill with completion stops an endless one at the end of its loop.
    endless->Kill(true);
    EXPECT_EQ(probe->values[0], 8.0f);
    EXPECT_TRUE(endless->WasCompleted());
}

TEST_F(TweenKitTest, KillWithCompletionJumpsToTheEndWithoutItLeavesTheValue)
{
    Tweener* jumped = MoveTo(8.0f, 1.0f);
    jumped->SetEase(Ease::Linear)->OnComplete(Callback<&CompletedA>());
    Frames(2);
    jumped->Kill(true);
    EXPECT_EQ(probe->values[0], 8.0f);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"complete A"});
    EXPECT_TRUE(jumped->WasCompleted());

    // Starts from the 8 the first tween left. Four frames bring it to 4, and after the kill the
    // value stays there and CompletedB is not run.
    Tweener* left = MoveTo(0.0f, 1.0f);
    left->SetEase(Ease::Linear)->OnComplete(Callback<&CompletedB>());
    Frames(4);
    left->Kill();
    Frames(4);
    EXPECT_EQ(probe->values[0], 4.0f);
    EXPECT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(left->GetKillCount(), 1);
}

TEST_F(TweenKitTest, AppendRefusesWhatCannotBeNested)
{
    Sequence* sequence = DOTween::Sequence();
    // The sequence is paused so that the frame below does not start it. A started sequence refuses
    // every append, as the last part of the test shows, and that would hide the reasons tried
    // here.
    sequence->Pause();
    Sequence* other = DOTween::Sequence();
    Tweener* inOther = MoveTo(1.0f, 1.0f);
    other->Append(inOther);
    Tweener* dead = MoveTo(1.0f, 1.0f);
    dead->Kill();
    Tweener* running = MoveTo(1.0f, 1.0f);
    // This frame starts the running tween, which is what makes it unfit for nesting. The endless
    // one is made after it, so its loops are the only ground for refusing it.
    Frames(1);
    Tweener* endless = MoveTo(1.0f, 1.0f);
    endless->SetLoops(-1);
    const int64_t warnings = DOTween::GetWarningCount();
    // One case for each reason: null, the sequence itself, a killed tween, a child of another
    // sequence, a started tween and an endless one. Each adds one warning and no child.
    Tween* refused[] = {nullptr, sequence, dead, inOther, running, endless};
    for (Tween* tween : refused)
        sequence->Append(tween);
    EXPECT_EQ(sequence->GetChildCount(), 0);
    EXPECT_EQ(DOTween::GetWarningCount(), warnings + 6);

    Sequence* startedOne = DOTween::Sequence();
    startedOne->Append(MoveTo(1.0f, 1.0f));
    Frames(1);
    startedOne->Append(MoveTo(2.0f, 1.0f));
    EXPECT_EQ(startedOne->GetChildCount(), 1);
    EXPECT_EQ(DOTween::GetWarningCount(), warnings + 7);
}

TEST_F(TweenKitTest, EmptySequenceCompletesAndAFailingCallbackStopsNoOtherTween)
{
    Sequence* empty = DOTween::Sequence();
    empty->SetAutoKill(false)->OnComplete(Callback<&CompletedA>());
    Frames(1);
    EXPECT_TRUE(empty->IsComplete());
    EXPECT_EQ(g_Calls, std::vector<std::string>{"complete A"});

    const int64_t warnings = DOTween::GetWarningCount();
    // The move lasts a single frame, so its callback throws in the same step that has to move the
    // other tween. The end value is already written by then, and the exception becomes one
    // warning.
    MoveTo(5.0f, 0.125f)->OnComplete(Callback<&Fails>());
    TweenProbe* other = Runtime::New<TweenProbe>();
    const float end[3] = {3.0f, 0.0f, 0.0f};
    DOTween::To(other, &TweenProbe::Get, &TweenProbe::Set, end, 1, 0.25f)->SetEase(Ease::Linear);
    Frames(1);
    EXPECT_EQ(probe->values[0], 5.0f);
    EXPECT_EQ(other->values[0], 1.5f);
    EXPECT_EQ(DOTween::GetWarningCount(), warnings + 1);
    Frames(1);
    EXPECT_EQ(other->values[0], 3.0f);
}

TEST_F(TweenKitTest, ATweenWhoseTargetFailsIsKilledAndTheOthersAndLaterFramesRunOn)
{
    // One target fails as its tween starts, another after two writes; a third tween beside them
    // plays to its end, and every later frame still steps (a failure left the manager stepping
    // for ever before: no tween of the game moved again).
    const int64_t warnings = DOTween::GetWarningCount();
    const float end[3] = {4.0f, 0.0f, 0.0f};
    Tweener* failsAtStart = DOTween::To(probe, &GetFromDestroyed, &TweenProbe::Set, end, 1, 0.5f);
    TweenProbe* late = Runtime::New<TweenProbe>();
    // Each frame moves the value by 1, so the two allowed writes leave it at 2 and the third frame
    // kills the tween.
    g_SetsBeforeFailing = 2;
    Tweener* failsLater = DOTween::To(late, &TweenProbe::Get, &SetThenFail, end, 1, 0.5f);
    failsLater->SetEase(Ease::Linear);
    TweenProbe* other = Runtime::New<TweenProbe>();
    DOTween::To(other, &TweenProbe::Get, &TweenProbe::Set, end, 1, 0.5f)->SetEase(Ease::Linear);

    Frames(1);
    // The getter raises when the tween starts, before anything is written, so the tween is killed
    // in its first frame.
    EXPECT_EQ(failsAtStart->GetKillCount(), 1);
    EXPECT_EQ(probe->writes, 0);
    EXPECT_EQ(other->values[0], 1.0f);
    Frames(2);
    EXPECT_EQ(failsLater->GetKillCount(), 1);
    EXPECT_EQ(late->values[0], 2.0f);
    EXPECT_EQ(DOTween::GetWarningCount(), warnings + 2);
    Frames(1);
    EXPECT_EQ(other->values[0], 4.0f);
    EXPECT_EQ(DOTween::GetWarningCount(), warnings + 2);

    // A tween made after the failures checks that the manager still accepts and steps new ones; it
    // lasts one frame.
    const float back[3] = {0.0f, 0.0f, 0.0f};
    DOTween::To(other, &TweenProbe::Get, &TweenProbe::Set, back, 1, 0.125f);
    Frames(1);
    EXPECT_EQ(other->values[0], 0.0f);
}

TEST_F(TweenKitTest, TweensMadeInACallbackKeepTimeWithTheirMaker)
{
    g_Probe = probe;
    TweenProbe* clock = Runtime::New<TweenProbe>();
    const float end[3] = {1.0f, 0.0f, 0.0f};
    DOTween::To(clock, &TweenProbe::Get, &TweenProbe::Set, end, 1, 1.0f)
        ->SetEase(Ease::Linear)
        ->OnStart(Callback<&MakeFollower>());
    // The follower is made during the clock's first frame and is stepped in that frame too: four
    // frames give 10 * 0.5 = 5. Waiting for the next frame would leave it at 3.75.
    Frames(4);
    EXPECT_EQ(clock->values[0], 0.5f);
    EXPECT_EQ(probe->values[0], 5.0f);
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 2);
}

TEST_F(TweenKitTest, JoinedTweensStartWithTheLastAppendedOneAndIntervalsWait)
{
    auto* other = Runtime::New<TweenProbe>();
    const float half[1] = {4.0f};
    Sequence* sequence = DOTween::Sequence();
    sequence->Pause();
    sequence->Append(MoveTo(8.0f, 1.0f)->SetEase(Ease::Linear));
    Tweener* joined = DOTween::To(other, &TweenProbe::Get, &TweenProbe::Set, half, 1, 0.5f);
    joined->SetEase(Ease::Linear)->OnStart(Callback<&StartedB>());
    // Joining starts the tween at 0, together with the appended move, and not at that move's end.
    // It is the shorter of the two, so it adds nothing to the length.
    sequence->Join(joined);
    // A negative interval adds nothing and takes nothing away: the length is 1 + 0.25 + 0.5 =
    // 1.75.
    sequence->AppendInterval(0.25f)->AppendInterval(-1.0f);
    sequence->Append(MoveTo(0.0f, 0.5f)->SetEase(Ease::Linear)->OnStart(Callback<&StartedA>()));
    EXPECT_EQ(sequence->Duration(), 1.75f);
    sequence->Play();
    Frames(2);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"start B"});
    EXPECT_EQ(probe->values[0], 2.0f);
    Frames(6);
    EXPECT_EQ(probe->values[0], 8.0f);
    EXPECT_EQ(other->values[0], 4.0f);
    // The interval holds the move back by 0.25 s.
    Frames(1);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"start B"});
    Frames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"start B", "start A"}));
    Frames(4);
    EXPECT_EQ(probe->values[0], 0.0f);
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenKitTest, TheSequenceBuilderHoldsItsStepsUntilPlayedAndForgetsTheSequenceAtItsEnd)
{
    auto* builder = Runtime::New<TweenSequenceBuilder>();
    EXPECT_FALSE(builder->HasSequence());
    // Without a step there is no sequence, so playing and pausing do nothing and the callback is
    // not run.
    builder->Play(Callback<&CompletedA>());
    builder->Pause();
    EXPECT_TRUE(g_Calls.empty()) << "nothing to play";

    builder->AddObjectStep(MoveTo(4.0f, 0.5f)->SetEase(Ease::Linear));
    builder->AddObjectStep(MoveTo(0.0f, 0.25f)->SetEase(Ease::Linear));
    builder->AddObjectStep(nullptr);
    ASSERT_TRUE(builder->HasSequence());
    EXPECT_EQ(builder->GetSequence()->GetChildCount(), 2) << "a refused step is dropped";
    Frames(4);
    EXPECT_EQ(probe->values[0], 0.0f) << "held until played";

    builder->Play(Callback<&CompletedA>());
    Frames(2);
    EXPECT_EQ(probe->values[0], 2.0f);
    builder->Pause();
    Frames(4);
    EXPECT_EQ(probe->values[0], 2.0f);
    // Playing without a callback keeps the one given earlier. The pause does not count as time, so
    // 2 + 3 frames make 0.625 s of the 0.75 s, and one more completes the sequence.
    builder->Play();
    Frames(3);
    EXPECT_TRUE(g_Calls.empty());
    Frames(1);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"complete A"});
    EXPECT_FALSE(builder->HasSequence());

    // A killed sequence never completes; the next step starts a new one.
    builder->AddObjectStep(MoveTo(8.0f, 0.25f));
    builder->Play(Callback<&CompletedB>());
    builder->Kill();
    EXPECT_FALSE(builder->HasSequence());
    Frames(4);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"complete A"});
    builder->AddObjectStep(MoveTo(8.0f, 0.25f));
    EXPECT_TRUE(builder->HasSequence());
    // One child, not three: the steps of the earlier sequences do not carry over.
    EXPECT_EQ(builder->GetSequence()->GetChildCount(), 1);
}

TEST_F(TweenKitTest, InsertedCallbacksRunOnceALoopAtTheirTime)
{
    Sequence* sequence = DOTween::Sequence();
    sequence->Pause();
    sequence->Append(MoveTo(8.0f, 1.0f)->SetEase(Ease::Linear));
    sequence->InsertCallback(0.25f, Callback<&StartedA>());
    sequence->AppendCallback(Callback<&CompletedA>());
    // Past the end: the sequence lengthens to reach it.
    sequence->InsertCallback(1.5f, Callback<&StartedB>());
    sequence->InsertCallback(0.5f, nullptr);
    sequence->SetLoops(2);
    // False asks for the length of one loop, so the two loops set above do not double it.
    EXPECT_EQ(sequence->Duration(false), 1.5f);
    sequence->Play();
    Frames(1);
    EXPECT_TRUE(g_Calls.empty());
    Frames(1);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"start A"});
    EXPECT_EQ(probe->values[0], 2.0f);
    Frames(6);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"start A", "complete A"}));
    Frames(4);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"start A", "complete A", "start B"}));
    // Twelve frames are one whole loop, in which each callback runs once more, in the same order.
    Frames(12);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"start A", "complete A", "start B", "start A", "complete A", "start B"}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenKitTest, InsertedCallbacksRunWhenCompletedAndNotWhenKilled)
{
    Sequence* completed = DOTween::Sequence();
    // The negative time does not lose the callback: it still runs, ahead of the one at 3 s.
    // Completing before any frame runs both in order of time.
    completed->InsertCallback(-1.0f, Callback<&StartedA>())->InsertCallback(3.0f, Callback<&CompletedA>());
    completed->Complete();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"start A", "complete A"}));

    g_Calls.clear();
    Sequence* killed = DOTween::Sequence();
    killed->InsertCallback(0.5f, Callback<&StartedB>());
    // Only 0.25 s pass before the kill, so the callback at 0.5 s is not reached and the frames
    // after it must not run it.
    Frames(2);
    killed->Kill();
    Frames(4);
    EXPECT_TRUE(g_Calls.empty());
    // Only a sequence that has not started takes callbacks.
    Sequence* started = DOTween::Sequence();
    started->AppendInterval(1.0f);
    Frames(1);
    started->AppendCallback(Callback<&StartedB>());
    EXPECT_EQ(started->GetChildCount(), 0);
}

namespace
{
void Killed() { g_Calls.push_back("kill"); }
void Reached() { g_Calls.push_back("callback"); }
} // namespace

// Insert places a tween at a time and a later Join starts with it; the appended callback runs at
// the end of the interval after the children.
TEST_F(TweenKitTest, InsertedAndJoinedChildrenRunAtTheirTimes)
{
    auto* other = Runtime::New<TweenProbe>();
    auto* third = Runtime::New<TweenProbe>();
    Sequence* sequence = DOTween::Sequence();
    sequence->Pause();
    sequence->Append(MoveTo(4.0f, 0.5f)->SetEase(Ease::Linear));
    // The move ends at 0.5 s. The inserted tween runs from 0.25 to 0.75 s, and the joined one
    // starts with it and ends at 0.5 s. The interval follows the latest end, so the length is 0.75
    // + 0.25 = 1.
    sequence->Insert(0.25f, DOTween::To(other, &TweenProbe::Get, &TweenProbe::Set, 2.0f, 0.5f)->SetEase(Ease::Linear));
    sequence->Join(DOTween::To(third, &TweenProbe::Get, &TweenProbe::Set, 1.0f, 0.25f)->SetEase(Ease::Linear));
    sequence->AppendInterval(0.25f);
    sequence->AppendCallback(Callback<&Reached>());
    EXPECT_EQ(sequence->Duration(), 1.0f);
    sequence->Play();
    Frames(2);
    EXPECT_EQ(probe->values[0], 2.0f);
    EXPECT_EQ(other->values[0], 0.0f);
    EXPECT_EQ(third->values[0], 0.0f);
    Frames(2);
    EXPECT_EQ(other->values[0], 1.0f);
    EXPECT_EQ(third->values[0], 1.0f);
    Frames(2);
    EXPECT_EQ(other->values[0], 2.0f);
    EXPECT_TRUE(g_Calls.empty());
    Frames(2);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"callback"});
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenKitTest, KillCallbackRunsOnceWithAndWithoutCompletingAndKillOfATargetKillsOnlyItsTweens)
{
    for (const bool complete : {false, true})
    {
        g_Calls.clear();
        Tweener* move = MoveTo(8.0f, 1.0f);
        move->OnKill(Callback<&Killed>());
        Frames(1);
        move->Kill(complete);
        // The second kill finds the tween dead already and must not run the callback again.
        move->Kill(complete);
        EXPECT_EQ(g_Calls, std::vector<std::string>{"kill"}) << complete;
        // Only a kill with completion reaches 8; otherwise the value stays where one frame brought
        // it.
        EXPECT_EQ(probe->values[0] == 8.0f, complete);
    }
    // A tween that completes is killed by its auto-kill: the callback runs then, once.
    g_Calls.clear();
    MoveTo(1.0f, 0.25f)->OnKill(Callback<&Killed>());
    Frames(4);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"kill"});

    auto* other = Runtime::New<TweenProbe>();
    Tweener* mine = MoveTo(5.0f, 1.0f);
    Tweener* mineToo = MoveTo(6.0f, 1.0f);
    Tweener* theirs = DOTween::To(other, &TweenProbe::Get, &TweenProbe::Set, 3.0f, 1.0f);
    Sequence* sequence = DOTween::Sequence();
    sequence->Append(MoveTo(7.0f, 1.0f));
    // A tween's target is the object given to To. The two free tweens of the probe are killed and
    // counted, while the nested one has the same target but is left to its sequence.
    EXPECT_EQ(DOTween::Kill(probe), 2) << "the nested tween is its sequence's";
    EXPECT_FALSE(mine->IsActive());
    EXPECT_FALSE(mineToo->IsActive());
    EXPECT_TRUE(theirs->IsActive());
    EXPECT_TRUE(sequence->IsActive());
    EXPECT_EQ(DOTween::Kill(nullptr), 0);
    // Once given a target, the sequence is found by it like any tween, so two are killed: it and
    // theirs, which completion takes to 3.
    sequence->SetTarget(other);
    EXPECT_EQ(DOTween::Kill(other, true), 2);
    EXPECT_EQ(other->values[0], 3.0f);
}

TEST_F(TweenKitTest, ShakeSwingsAboutTheStartAndReturnsToIt)
{
    probe->values[0] = 10.0f;
    probe->values[2] = -4.0f;
    const float strength[3] = {0.0f, 0.0f, 90.0f};
    Tweener* shake = DOTween::Shake(probe, &TweenProbe::Get, &TweenProbe::Set, strength, 3, 1.0f, 10, 90.0f);
    float widest = 0.0f;
    // Seven steps of 0.13 s reach 0.91 s, so every sample falls before the end. The first
    // component has no strength and must not move at all; the third starts at -4, so adding 4
    // gives its swing.
    for (int i = 0; i < 7; ++i)
    {
        DOTween::ManualUpdate(0.13f);
        EXPECT_EQ(probe->values[0], 10.0f);
        EXPECT_LE(std::fabs(probe->values[2] + 4.0f), 90.0f);
        widest = std::max(widest, std::fabs(probe->values[2] + 4.0f));
    }
    // The upper bound alone would also pass for a shake that never moved.
    EXPECT_GT(widest, 10.0f);
    // Two frames carry the time past 1 s, and the value is then exactly the start again.
    Frames(2);
    EXPECT_EQ(probe->values[2], -4.0f);
    EXPECT_FALSE(shake->IsActive());
}
