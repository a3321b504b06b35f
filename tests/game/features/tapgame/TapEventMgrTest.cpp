// The tap game: counts per step with each effect, where the effect draw begins, the countdown's
// warning sounds and its end, automatic mode's report, and the 15/4 bodies read back at the
// loopback server.
#include "game/lib/generic/WeightedPicker.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/tapgame/TapEventMgr.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
class TapEventMgrTest : public ApiTest
{
protected:
    TapEventMgrTest()
    {
        TapEventMgr::DestroyInstance();
        GameAudioMgr::DestroyInstance();
        NetClient::Init();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        const TapGoal goals[] = {{4, 2}, {0, 0}, {10, 7}};
        TapEventMgr::get_Instance()->SetGoals(goals, 3);
    }
    ~TapEventMgrTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        TapEventMgr::DestroyInstance();
        GameAudioMgr::DestroyInstance();
    }

    // Frames of the given length until done holds, at most limit frames.
    template <class Done>
    bool FramesUntil(Done done, int limit = 400, double seconds = 0.1)
    {
        for (int i = 0; i < limit && !done(); ++i)
            Frame(seconds);
        return done();
    }

    static TapGameState* Game() { return TapEventMgr::get_Instance()->GetGame(); }
    // Every draw gives the outcome.
    static void ForceOutcome(int32_t outcome)
    {
        Game()->GetOutcomes()->Clear();
        Game()->GetOutcomes()->Add(outcome, 99);
    }

    std::string NextSent() { return NetTest::NextSentFrame(server); }

    LoopbackGameServer server;
};
} // namespace

TEST_F(TapEventMgrTest, GoalsSkipEmptyElements)
{
    EXPECT_EQ(TapEventMgr::get_Instance()->GetGoalCount(), 2);
    EXPECT_EQ(TapEventMgr::get_Instance()->GetGoalScore(), 10);
    EXPECT_EQ(TapEventMgr::get_Instance()->GetGoalValue(), 7);
    TapEventMgr::get_Instance()->SetGoals(nullptr, 0);
    EXPECT_EQ(TapEventMgr::get_Instance()->GetGoalScore(), 0);
}

TEST_F(TapEventMgrTest, CountsPerStepByOutcome)
{
    struct Case
    {
        int32_t drawn;
        std::vector<int32_t> counters;
        std::string sent;
    };
    // Goal 10: steps add 1 up to 5; from counter 5 the draw runs once (the outcome holds until the
    // effect timer clears it): 3 adds 2, 1 nothing, 2 takes 3 once and then adds nothing.
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "15/4: 13 00 0a"},
        {3, {1, 2, 3, 4, 5, 7, 9, 11}, "15/4: 13 00 0b"},
        {1, {1, 2, 3, 4, 5, 5, 5}, "none"},
        {2, {1, 2, 3, 4, 5, 2, 2}, "none"},
    };
    for (const Case& c : cases)
    {
        ForceOutcome(c.drawn);
        Game()->SetOutcome(0);
        Game()->Start();
        std::vector<int32_t> counters;
        for (size_t i = 0; i < c.counters.size(); ++i)
        {
            Game()->Step();
            counters.push_back(Game()->GetCounter());
        }
        EXPECT_EQ(counters, c.counters) << "outcome " << c.drawn;
        EXPECT_EQ(Game()->GetOutcome(), c.drawn) << "outcome " << c.drawn;
        EXPECT_EQ(Game()->IsRunning(), c.sent == "none") << "outcome " << c.drawn;
        EXPECT_EQ(NextSent(), c.sent) << "outcome " << c.drawn;
        if (Game()->IsRunning())
            Game()->Finish();
        server.ReadFrame(200);
    }
    // A step without a running game does nothing.
    const int32_t before = Game()->GetCounter();
    Game()->Step();
    EXPECT_EQ(Game()->GetCounter(), before);
}

TEST_F(TapEventMgrTest, EffectTimerClearsTheOutcomeAfterThreeSeconds)
{
    ForceOutcome(1);
    Game()->Start();
    for (int i = 0; i < 6; ++i)
        Game()->Step();
    ASSERT_EQ(Game()->GetOutcome(), 1);
    Frame(0.02);
    Frame(2.5);
    EXPECT_EQ(Game()->GetOutcome(), 1);
    ASSERT_TRUE(FramesUntil([] { return Game()->GetOutcome() == 0; }));
    Game()->Finish();
}

TEST_F(TapEventMgrTest, CountdownWarnsForTheLastTenSecondsAndFinishes)
{
    ForceOutcome(0);
    Game()->Start();
    Game()->Step();
    Game()->Step();
    ASSERT_TRUE(FramesUntil([] { return !Game()->IsRunning(); }, 400));
    EXPECT_EQ(NextSent(), "15/4: 13 00 02");
    GameAudioMgr* audio = GameAudioMgr::get_Instance();
    ASSERT_EQ(audio->GetSoundCount(), 10);
    EXPECT_EQ(audio->GetSound(0).id, TapGameState::kWarningSound);
    EXPECT_FLOAT_EQ(audio->GetSound(0).volume, 1.0f);
}

TEST_F(TapEventMgrTest, AutomaticModeReportsTheGoal)
{
    ForceOutcome(3);
    Game()->SetAutoPlay(true);
    Game()->Start();
    ASSERT_TRUE(FramesUntil([] { return !Game()->IsRunning(); }, 200));
    EXPECT_EQ(Game()->GetCounter(), 11);
    // The goal's score, not the counter.
    EXPECT_EQ(NextSent(), "15/4: 13 00 0a");
    TapEventMgr::get_Instance()->Clear();
    EXPECT_FALSE(Game()->GetAutoPlay());
}
