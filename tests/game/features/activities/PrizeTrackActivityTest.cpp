// The prize track of window 88: its evaluation over stage rows and prize rows, the press of
// button 1 (sent as 15/4 {id, stage}, or the reasons it is not), the tier of the amount credited,
// and the run's timeline under injected frame times at tier 6 and at tier 0 with variant 1.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/PrizeTrackActivity.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr uint16_t kLinkKey = 50;
constexpr uint16_t kFirstStageFlag = 500;
// At stage 0 the evaluated track shows seven values: the cost 100 first, then these six in order,
// so prize value 6 is 5000.
const uint32_t kPrizes[6] = {150, 300, 600, 1200, 2400, 5000};

struct Event
{
    std::string what;
    int32_t slot;
    float at;
};

// Simulated seconds, advanced only by RunToEnd. The clock and the two lists below are function
// statics because the hook lambdas capture nothing and could not reach fixture members.
float& Clock()
{
    static float clock = 0.0f;
    return clock;
}

std::vector<Event>& Events()
{
    static std::vector<Event> events;
    return events;
}

std::vector<std::string>& TrackTips()
{
    static std::vector<std::string> tips;
    return tips;
}

void StoreTrackTables()
{
    auto* defs = System::ArrayOf<ActivityDef>::New(1);
    defs->At(0).Init(0);
    defs->At(0).key = 1;
    defs->At(0).id = 15;
    defs->At(0).serverTimed = 1;
    defs->At(0).linkId = kLinkKey;
    // Stage i costs 100 * (i + 1), from 100 for stage 0 to 700 for stage 6.
    for (int32_t i = 0; i < 7; ++i)
        defs->At(0).amounts->At(i) = static_cast<uint32_t>(100 * (i + 1));
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
    // The stage row (stage i: privilege 2 * i, prize row 60 + i, flag 500 + i) and seven prize rows.
    auto* links = System::ArrayOf<LinkRow>::New(8);
    links->At(0).Init(0);
    links->At(0).key = kLinkKey;
    for (int32_t i = 0; i < 7; ++i)
    {
        links->At(0).items->At(i) = LinkItem{static_cast<uint32_t>(2 * i), 0, static_cast<uint16_t>(60 + i),
                                             static_cast<uint16_t>(kFirstStageFlag + i)};
        // Row 0 is the stage row, so the prizes of stage i sit at 1 + i: stage 2 asks for
        // privilege 4, uses flag 502 and finds its prizes by key 62 in row 3.
        LinkRow& prizes = links->At(1 + i);
        prizes.Init(0);
        prizes.key = static_cast<uint16_t>(60 + i);
        for (int32_t p = 0; p < 6; ++p)
            prizes.items->At(p).tableId = static_cast<uint16_t>(kPrizes[p]);
    }
    ActivityTables::get_Instance()->StoreLinkRows(links);
}

class PrizeTrackActivityTest : public ApiTest
{
protected:
    PrizeTrackActivityTest()
    {
        // The managers outlive a test, so flags, resources and tables left by the one before go
        // first. This has to come ahead of StoreTrackTables and SetServerTime, which fill the new
        // instances.
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &ActivityMgr::DestroyInstance, &ActivityTables::DestroyInstance,
                                  &PlayerDataMgr::DestroyInstance, &GameAudioMgr::DestroyInstance,
                                  &PurchaseOfferMgr::DestroyInstance})
            destroy();
        RequestWaitMgr::get_Instance()->ClearAll();
        Events().clear();
        TrackTips().clear();
        Clock() = 0.0f;
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t, System::String* text) { TrackTips().push_back(System::String::ToUtf8(text)); });
        PrizeTrackHooks hooks;
        hooks.playEffect = [](int32_t id, int32_t slot, float, float, float) -> System::Object* {
            Events().push_back({"effect " + std::to_string(id), slot, Clock()});
            return nullptr;
        };
        hooks.showGain = [](int32_t amount) { Events().push_back({"gain " + std::to_string(amount), 0, Clock()}); };
        PrizeTrackActivity::SetHooks(hooks);
        StoreTrackTables();
        // The activity runs from a day before to a day after this server time, so the clock is set
        // before the dates are derived from it.
        DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime);
        const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        data.startTime = now.AddDays(-1);
        data.endTime = now.AddDays(1);
        Window88Entry* entry = Window88Entry::New(PrizeTrackActivity::kKind, 1);
        entry->SetActivity(ActivityEntry::New(15, data));
        track = Runtime::New<PrizeTrackActivity>();
        holder = Runtime::GCHandle::New(track);
        track->Init(entry);
        // EXPECT rather than ASSERT, since a fatal googletest assertion returns in a way a
        // constructor does not allow.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~PrizeTrackActivityTest() override
    {
        NetClient::Close();
        server.Stop();
        Runtime::GCHandle::Free(holder);
        RequestWaitMgr::get_Instance()->ClearAll();
        // The hooks, the variant draw, the tip handler and the text source are static and would
        // last into the next test. The text source also points at the member texts, which is
        // destroyed right after this body.
        PrizeTrackActivity::SetHooks(PrizeTrackHooks{});
        PrizeTrackActivity::SetVariantDraw(nullptr);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &ActivityMgr::DestroyInstance, &ActivityTables::DestroyInstance,
                                  &PlayerDataMgr::DestroyInstance, &GameAudioMgr::DestroyInstance,
                                  &PurchaseOfferMgr::DestroyInstance})
            destroy();
    }

    static void SetResource(int32_t amount) { PlayerDataMgr::get_Instance()->SetResourceAmount(1, static_cast<uint32_t>(amount)); }

    // Runs the track in frames of 1/20 s until it stops (at most 20 s); the sounds played, each
    // with the time it was played at, join the events.
    void RunToEnd()
    {
        GameAudioMgr* audio = GameAudioMgr::get_Instance();
        for (int32_t frame = 0; frame < 400 && track->IsRunning(); ++frame)
        {
            // Sounds are not hooked but read from the manager's list, taking those added during
            // this update. They join after the frame's effects, so the order of events within one
            // frame does not tell whether a sound came before an effect.
            const int32_t before = audio->GetSoundCount();
            // The clock moves first, so whatever the first update triggers is stamped 0.05, not 0.
            Clock() += 0.05f;
            track->UpdateRun(0.05f);
            for (int32_t i = before; i < audio->GetSoundCount(); ++i)
                Events().push_back({"sound " + std::to_string(audio->GetSound(i).id), 0, Clock()});
        }
    }

    // The times of the events named what (slot -1: any slot).
    static std::vector<float> TimesOf(const std::string& what, int32_t slot = -1)
    {
        std::vector<float> times;
        for (const Event& e : Events())
            if (e.what == what && (slot < 0 || e.slot == slot))
                times.push_back(e.at);
        return times;
    }

    LoopbackGameServer server;
    EchoTextSource texts{"#"};
    PrizeTrackActivity* track = nullptr;
    uint32_t holder = 0;
};

// The tolerance is just over one frame of 0.05 s: an event one frame off passes, two frames off
// (0.10) fails. An extra or missing event fails on the sizes; that ASSERT leaves only this
// function, and the calling test goes on.
void ExpectNear(const std::vector<float>& times, const std::vector<float>& expected, const char* what)
{
    ASSERT_EQ(times.size(), expected.size()) << what;
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], expected[i], 0.06f) << what << " #" << i;
}
} // namespace

TEST_F(PrizeTrackActivityTest, EvaluationPicksTheFirstStageLeftAndItsTierAmounts)
{
    // One more than stage 0's cost of 100 gives state 2; with exactly 100 the state is 1, as the
    // press test shows.
    SetResource(101);
    track->Evaluate();
    EXPECT_EQ(track->GetState(), 2);
    EXPECT_EQ(track->GetStageIndex(), 0);
    ASSERT_EQ(track->GetPrizeValueCount(), 7);
    EXPECT_EQ(track->GetPrizeValue(0), 100u);
    EXPECT_EQ(track->GetPrizeValue(6), 5000u);
    // Stages 0 and 1 played: stage 2 (cost 300) with its privilege 4 not held stays idle.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlag(kFirstStageFlag, true);
    player->SetFlag(kFirstStageFlag + 1, true);
    SetResource(300);
    Runtime::GCHandle::Free(holder);
    Window88Entry* entry = Window88Entry::New(4, 1);
    entry->SetActivity(ActivityEntry::New(15, []{ ActivityData d{}; d.Init(0); d.kind = 1; return d; }()));
    track->Init(entry);
    holder = Runtime::GCHandle::New(track);
    // A zero-date record: closed.
    track->Evaluate();
    // State 3 comes from the closed activity here, although stages 2 to 6 are not played; the
    // press test reaches the same state with all seven played.
    EXPECT_EQ(track->GetState(), 3);
    EXPECT_TRUE(track->IsClosed());
}

// The title's times and the stage line in the composite form show their values.
TEST_F(PrizeTrackActivityTest, TheTitleTimesAndTheStageLineAreFormatted)
{
    // Places 0 to 2 take the start's month, day and time, 3 to 5 the end's. The leading space
    // belongs to the form and separates it from the title text #38116.
    texts.Set(PrizeTrackActivity::kTimesText, " {0}.{1} {2} to {3}.{4} {5}");
    texts.Set(PrizeTrackActivity::kStageText, "stage {0}/{1}");
    SetResource(101);
    track->Evaluate();
    const PrizeTrackTexts shown = track->GetTexts();
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    const System::DateTime start = now.AddDays(-1);
    const System::DateTime end = now.AddDays(1);
    const auto date = [](System::DateTime d) {
        return std::to_string(d.GetMonth()) + "." + std::to_string(d.GetDay()) + " " +
               System::String::ToUtf8(d.ToString(System::String::NewUtf8("t")));
    };
    EXPECT_EQ(System::String::ToUtf8(shown.title), "#38116 " + date(start) + " to " + date(end));
    // The expected number is read from the track itself, so this checks how the stage is put into
    // the text, not which stage it is.
    EXPECT_EQ(System::String::ToUtf8(shown.stage), "stage " + std::to_string(track->GetShownStage()) + "/7");
}

TEST_F(PrizeTrackActivityTest, APressSendsTheStageOrSaysWhyNot)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Resource exactly the cost: sent, though the evaluation leaves the state idle.
    SetResource(100);
    track->Evaluate();
    EXPECT_EQ(track->GetState(), 1);
    EXPECT_TRUE(track->Participate());
    // The payload is the activity id 15 in two bytes, low byte first (0f 00), then the zero-based
    // stage.
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 0f 00 00");
    // Short of resource 1: the shortage of kind 1.
    SetResource(99);
    // No evaluation runs between the change and the press, so the press reads the resource itself.
    // The tier set below is picked up in the same way.
    EXPECT_FALSE(track->Participate());
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageKind(), 1);
    // Stage 1 needs privilege 2.
    player->SetFlag(kFirstStageFlag, true);
    // Stage 1 costs 200, so with 1000 held the missing privilege alone refuses the press, with tip
    // 38124.
    SetResource(1000);
    track->Evaluate();
    EXPECT_FALSE(track->Participate());
    player->SetTier(2);
    EXPECT_TRUE(track->Participate());
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 0f 00 01");
    // Every stage played: tip 210167, state 3.
    for (int32_t i = 0; i < 7; ++i)
        player->SetFlag(kFirstStageFlag + i, true);
    track->Evaluate();
    // The index stays on the last stage, 6, instead of running on to 7; the shown number counts
    // from one.
    EXPECT_EQ(track->GetShownStage(), 7);
    EXPECT_EQ(track->GetStageIndex(), 6);
    EXPECT_EQ(track->GetState(), 3);
    EXPECT_FALSE(track->Participate());
    EXPECT_EQ(TrackTips(), (std::vector<std::string>{"#38124", "#210167"}));
    EXPECT_FALSE(server.ReadFrame(100).has_value());
}

TEST_F(PrizeTrackActivityTest, TheTierIsTheLastAmountNotAboveTheGain)
{
    struct Case
    {
        int32_t gain;
        int32_t tier;
    };
    // Amounts 100, 150, 300, 600, 1200, 2400, 5000.
    for (const Case& c : {Case{100, 0}, Case{299, 1}, Case{300, 2}, Case{4999, 5}, Case{9000, 6}})
    {
        SetResource(1000);
        track->Evaluate();
        ASSERT_TRUE(track->Participate());
        // The press costs 100, so 900 is left of the 1000 and the gain is measured from there. For
        // a prize of 100 the resource ends at 1000, no higher than before the press, and the gain
        // is still 100.
        SetResource(900 + c.gain);
        track->OnPrizeCredited();
        EXPECT_EQ(track->GetGained(), c.gain);
        EXPECT_EQ(track->GetTier(), c.tier) << c.gain;
    }
}

TEST_F(PrizeTrackActivityTest, TheTopTierRunsThirteenSecondsAndLightsTheTopMarkerWithEffect44)
{
    SetResource(1000);
    track->Evaluate();
    ASSERT_TRUE(track->Participate());
    SetResource(900 + 5000);
    track->OnPrizeCredited();
    // Set before StartRun, which fixes target and variant. The draw says 1, yet the variant stays
    // 0 at this tier.
    PrizeTrackActivity::SetVariantDraw([] { return 1; });
    track->StartRun();
    // Both runs fit target = 3 + tier + variant: 3 + 6 + 0 = 9 here, 3 + 0 + 1 = 4 in the next
    // test. The beat starts at 0.8 * (target - 3) + 0.8, here 4.8 + 0.8 = 5.6, and the run ends
    // 7.4 s after that, at 13.
    EXPECT_EQ(track->GetTarget(), 9);
    EXPECT_EQ(track->GetVariant(), 0);
    EXPECT_FLOAT_EQ(track->GetDuration(), 13.0f);
    EXPECT_FLOAT_EQ(track->GetBeatStart(), 5.6f);
    EXPECT_FLOAT_EQ(track->GetBeatEnd(), 9.6f);
    RunToEnd();
    EXPECT_FALSE(track->IsRunning());
    // Markers 3-8 are passed one every 0.8 s; marker 9 lights in marker 8's frame.
    for (int32_t slot = 3; slot <= 8; ++slot)
        ExpectNear(TimesOf("effect 46", slot), {0.05f + 0.8f * (slot - 3)}, "effect 46");
    // Marker 8 is passed at 0.05 + 0.8 * 5 = 4.05, and marker 9 shares that time. Its effect is 44
    // in place of 45, which marks the win in the next test.
    ExpectNear(TimesOf("effect 44", 9), {4.05f}, "effect 44");
    EXPECT_TRUE(TimesOf("effect 45").empty());
    // Its routine ends 5.5 s later with the won sound; ticks once a second from 5.6 s to 9.6 s.
    ExpectNear(TimesOf("sound 1019"), {9.55f}, "won sound");
    // The beat's end is not a tick: four fit from 5.6 up to 9.6, and a fifth at 9.6 would fail the
    // size check.
    ExpectNear(TimesOf("sound 1051"), {5.6f, 6.6f, 7.6f, 8.6f}, "ticks");
    EXPECT_EQ(TimesOf("sound 1021").size(), 6u);
    // The popup comes two seconds before the end, as in the nine-second run, where it shows at 7.
    ExpectNear(TimesOf("gain 5000"), {11.0f}, "gain popup");
    EXPECT_EQ(track->GetEffectCount(), 0); // the end stops and forgets the effects
}

TEST_F(PrizeTrackActivityTest, TierZeroWithVariantOneOvershootsToMarkerFourInNineSeconds)
{
    SetResource(1000);
    track->Evaluate();
    ASSERT_TRUE(track->Participate());
    SetResource(900 + 100);
    track->OnPrizeCredited();
    EXPECT_EQ(track->GetTier(), 0);
    PrizeTrackActivity::SetVariantDraw([] { return 1; });
    track->StartRun();
    EXPECT_EQ(track->GetTarget(), 4);
    EXPECT_EQ(track->GetVariant(), 1);
    EXPECT_FLOAT_EQ(track->GetDuration(), 9.0f);
    EXPECT_FLOAT_EQ(track->GetBeatStart(), 1.6f);
    RunToEnd();
    ExpectNear(TimesOf("effect 46", 3), {0.05f}, "marker 3 passed");
    ExpectNear(TimesOf("effect 45", 4), {0.05f}, "marker 4 won");
    EXPECT_TRUE(TimesOf("effect 44").empty());
    // Markers 3 and 4 both fall in the first frame and carry the same time, so the order is read
    // from the recorded list: the pass comes before the win.
    EXPECT_EQ(Events().front().what, "effect 46");
    ExpectNear(TimesOf("sound 1024"), {6.05f}, "overshoot sound");
    ExpectNear(TimesOf("sound 1051"), {1.6f, 2.6f, 3.6f, 4.6f}, "ticks");
    ExpectNear(TimesOf("gain 100"), {7.0f}, "gain popup");
}
