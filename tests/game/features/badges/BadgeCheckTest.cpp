// The badge registry's keys, default check and tick over the server clock; the silent and the
// answering checks over their features' tests; the checks that ask the player variable store
// (requests read back at the loopback server, replies from the frame writer); the refill
// counter's mirror of its variables; the activity check over the activity cache.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/activities/ActivityHandlers.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/refill/RefillCounterMgr.h"
#include "game/features/session/SessionResetList.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/badges/BadgeCheck.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/features/badges/BadgeChecks.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// At file scope because the callback below is a plain function without an object. It keeps the
// order and the number of the answers, so a missing or a doubled call shows as well as a wrong
// value.
std::vector<bool> s_Answers;
void Answer(bool result)
{
    s_Answers.push_back(result);
}
BadgeCheckCallback* Answering()
{
    return static_cast<BadgeCheckCallback*>(System::Delegate::Of<&Answer>(Runtime::ClassOf<BadgeCheckCallback>(), nullptr));
}

// Gives each test fresh managers, a set clock and a client connected to a loopback server. The
// managers are static and outlive the fixture, so whatever a test changes in them has to be undone
// in the destructor or in the test itself.
class BadgeCheckTest : public ApiTest
{
protected:
    BadgeCheckTest()
    {
        BadgeCheckRegistry::ResetForTests();
        PlayerVarMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        // The time is a double that counts days, so 1.0 / 24 is an hour. The tests move the clock
        // with this pair of calls, the set and then the update.
        DataMgr::get_Instance()->SetServerTime(System::DateTime::GetNow().ToOADate());
        DataMgr::get_Instance()->UpdateServerTime();
        s_Answers.clear();
        NetClient::Init();
        // The server has to listen before the client connects. EXPECT is used because ASSERT
        // returns from its function, which a constructor does not allow.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~BadgeCheckTest() override
    {
        // The client goes down before its server, and the waits for replies that never came are
        // cleared so that they do not reach the next test.
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        BadgeCheckRegistry::ResetForTests();
        PlayerVarMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        CharacterSlotMgr::DestroyInstance();
        RefillCounterMgr::DestroyInstance();
        ActivityMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        // Takes out the feature lambdas a test installed; later tests then start without sources.
        BadgeSources::Install(BadgeSources{});
    }

    // A 3/50 slot list: three open slots, one info (index, character, claimed).
    static void SlotList(uint8_t index, uint16_t character, uint8_t claimed)
    {
        // The body is handed to the manager directly, so no frame passes through the server.
        FrameWriter w;
        w.PutByte(3).PutByte(1).PutByte(index).PutUInt16(character).PutByte(claimed).PutByte(0).PutByte(0);
        Packet packet = HandlerPacket(3, 50, w.Body());
        CharacterSlotMgr::get_Instance()->ReadSlots(packet);
    }

    // One 4/106 record, the id and its two bytes, given to the store without the socket. Frames
    // the client sent stay in the server's queue for NextSent.
    static void PairReply(uint8_t id, uint8_t first, uint8_t second)
    {
        FrameWriter w;
        w.PutByte(1).PutByte(id).PutByte(first).PutByte(second);
        PacketReader body = HandlerPacket(4, 106, w.Body()).body;
        PlayerVarMgr::get_Instance()->OnPairVarUpdate(body);
    }

    // Takes the next frame the client sent as text, its two numbers and then the body: "4/114: 1
    // 73" asks for one variable, 73. Each call consumes a frame, so requests must be read in the
    // order they were sent.
    std::string NextSent() { return NetTest::NextSentFrame(server, false); }

    LoopbackGameServer server;
};
} // namespace

TEST_F(BadgeCheckTest, UnknownKeysGetTheDefaultCheckAndRegisteredKeysComeBackAsRegistered)
{
    // Type 1000 is registered under the second key 0, so 5 misses: both numbers have to match.
    // This first Get after the reset also initializes the registry.
    BadgeCheck* fallback = BadgeCheckRegistry::Get(1000, 5);
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(BadgeCheckRegistry::IsInitialized());
    fallback->Check(Answering());
    EXPECT_FALSE(fallback->GetResult());
    EXPECT_TRUE(s_Answers.empty()) << "the default check does nothing";
    // Unknown keys share one object. Other tests compare with it to be sure that a key is really
    // registered.
    EXPECT_EQ(BadgeCheckRegistry::Get(99000, 0), fallback);

    BadgeCheck* offer = BadgeCheckRegistry::Get(13000, 73);
    EXPECT_NE(offer, fallback);
    EXPECT_EQ(BadgeCheckRegistry::Get(13000, 73), offer);

    auto* mine = Runtime::New<BadgeCheck21000>();
    // Replaces the check already registered under this key; the same object may also stand under a
    // second key.
    BadgeCheckRegistry::Register(13000, 73, mine);
    BadgeCheckRegistry::Register(5000, 1, mine);
    EXPECT_EQ(BadgeCheckRegistry::Get(13000, 73), mine);
    EXPECT_EQ(BadgeCheckRegistry::Get(5000, 1), mine);
    EXPECT_EQ(BadgeCheckRegistry::GetSnapshotCount(), 21) << "the 21 keys; a later registration is not in the snapshot";
}

TEST_F(BadgeCheckTest, TheTickCatchesUpOneIntervalAFrame)
{
    // Before any use there is no snapshot: the next tick time counts up from zero, one interval
    // a frame, and nothing runs.
    BadgeCheckRegistry::Tick();
    // The empty DateTime plus one interval, which makes the interval 2 seconds.
    EXPECT_EQ(BadgeCheckRegistry::GetNextTickTime().GetTicks(), System::DateTime{}.AddSeconds(2).GetTicks());

    BadgeCheckRegistry::Init();
    const System::DateTime first = BadgeCheckRegistry::GetNextTickTime();
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    // Ticks are units of 100 ns, so 1e7 of them make a second.
    EXPECT_NEAR((first.GetTicks() - now.GetTicks()) / 1e7, 2.0, 1e-6);
    BadgeCheckRegistry::Tick();
    EXPECT_EQ(BadgeCheckRegistry::GetNextTickTime().GetTicks(), first.GetTicks()) << "not due yet";

    // The clock 7 s past the next tick time: four frames tick, the fifth does not, and the next
    // tick time lies 1 s ahead.
    DataMgr::get_Instance()->SetServerTime(first.AddSeconds(7).ToOADate());
    DataMgr::get_Instance()->UpdateServerTime();
    int32_t ticks = 0;
    // Due times are 0, 2, 4 and 6 seconds after the first, all within the 7 that have passed; the
    // fourth tick moves the plan to 8. Six frames are run so that two show nothing more happens.
    for (int32_t frame = 0; frame < 6; ++frame)
    {
        const int64_t before = BadgeCheckRegistry::GetNextTickTime().GetTicks();
        BadgeCheckRegistry::Tick();
        // The next tick time moves only when a tick was due, so a change counts as a tick.
        ticks += BadgeCheckRegistry::GetNextTickTime().GetTicks() != before ? 1 : 0;
    }
    EXPECT_EQ(ticks, 4);
    const double ahead =
        (BadgeCheckRegistry::GetNextTickTime().GetTicks() - DataMgr::get_Instance()->GetServerNow().GetTicks()) / 1e7;
    EXPECT_NEAR(ahead, 1.0, 0.05);
}

TEST_F(BadgeCheckTest, AClockSetBackPlansTheNextTickFromTheNewNow)
{
    // The checks made at start-up on the device's clock; the login sets the server's, a year
    // behind it: the ticks run 2 s later by the new clock, not a year later.
    static int32_t s_Ticks = 0;
    // Static because the listener lambda captures nothing, and therefore reset by hand when the
    // test is run again.
    s_Ticks = 0;
    BadgeCheckRegistry::SetTickListener([] { ++s_Ticks; });
    DataMgr* data = DataMgr::get_Instance();
    BadgeCheckRegistry::Init();
    const System::DateTime planned = BadgeCheckRegistry::GetNextTickTime();
    const System::DateTime login = planned.AddDays(-365);
    data->SetServerTime(login.ToOADate());
    data->UpdateServerTime();
    // This frame only plans again from the new clock; the listener must not be called yet.
    BadgeCheckRegistry::Tick();
    EXPECT_EQ(s_Ticks, 0);
    const System::DateTime next = BadgeCheckRegistry::GetNextTickTime();
    EXPECT_NEAR((next.GetTicks() - data->GetServerNow().GetTicks()) / 1e7, 2.0, 1e-6);
    // One millisecond past the planned time, so that rounding in the double of days cannot leave
    // the clock just short of it.
    data->SetServerTime(next.AddMilliseconds(1).ToOADate());
    data->UpdateServerTime();
    BadgeCheckRegistry::Tick();
    EXPECT_EQ(s_Ticks, 1);

    // Within one interval before the next tick the plan stands.
    const System::DateTime after = BadgeCheckRegistry::GetNextTickTime();
    // 1.5 seconds is less than the interval of 2, so this looks like ordinary waiting. Planning
    // again here would put the tick off.
    data->SetServerTime(after.AddSeconds(-1.5).ToOADate());
    data->UpdateServerTime();
    BadgeCheckRegistry::Tick();
    EXPECT_EQ(BadgeCheckRegistry::GetNextTickTime().GetTicks(), after.GetTicks());
    // The registry is static, so the listener would otherwise stay set for later tests.
    BadgeCheckRegistry::SetTickListener(nullptr);
}

TEST_F(BadgeCheckTest, TheShortVariableCheckAnswersFromTheStoreOrAfterTheReply)
{
    BadgeCheck* check = BadgeCheckRegistry::Get(13000, 73);
    struct Case
    {
        uint16_t value;
        bool result;
    };
    // A value the store knows is answered inside Check, and anything but zero counts as true.
    for (const Case c : {Case{0, false}, Case{5, true}})
    {
        SCOPED_TRACE(c.value);
        s_Answers.clear();
        PlayerVarMgr::get_Instance()->SetShortVar(73, c.value);
        check->Check(Answering());
        EXPECT_EQ(s_Answers, std::vector<bool>{c.result}) << "answered before Check returns";
        EXPECT_EQ(check->GetResult(), c.result);
    }

    // Unknown: asked for, answered once the reply arrives.
    s_Answers.clear();
    // Clearing makes the variable unknown, which differs from a known 0: only an unknown one
    // causes a request.
    PlayerVarMgr::get_Instance()->ClearShortVar(73);
    check->Check(Answering());
    EXPECT_EQ(NextSent(), "4/114: 1 73");
    EXPECT_TRUE(s_Answers.empty());
    // The last round above left true here. Callers that read the result before the reply see the
    // old state.
    EXPECT_TRUE(check->GetResult()) << "the previous Result stays until the reply";
    FrameWriter w;
    // One record: id 73 with the 16-bit value 0.
    w.PutByte(1).PutByte(73).PutUInt16(0);
    PacketReader body = HandlerPacket(4, 114, w.Body()).body;
    PlayerVarMgr::get_Instance()->OnShortVarUpdate(body);
    EXPECT_EQ(s_Answers, std::vector<bool>{false});
}

TEST_F(BadgeCheckTest, PairChecksAnswerTheLastCallbackOnceAndFeature28ClosesThe16Check)
{
    BadgeCheck* check32 = BadgeCheckRegistry::Get(12000, 32);
    // Asks without a callback. The second call comes before any reply and sends its own request,
    // which is why two equal frames are read below.
    check32->Check(nullptr);
    check32->Check(Answering());
    EXPECT_EQ(NextSent(), "4/106: 1 32");
    EXPECT_EQ(NextSent(), "4/106: 1 32");
    PairReply(32, 1, 4);
    EXPECT_EQ(s_Answers, std::vector<bool>{true}) << "only the second callback, once";
    EXPECT_TRUE(check32->GetResult());

    // 16 with feature 28 closed (no feature bits yet): false whatever the variable holds.
    BadgeCheck* check16 = BadgeCheckRegistry::Get(12000, 16);
    // 1 of 9 is known to the store and would answer true if the feature were open, so the false
    // below comes from the feature alone.
    PlayerVarMgr::get_Instance()->SetPairVar(16, 1, 9);
    s_Answers.clear();
    check16->Check(Answering());
    EXPECT_EQ(s_Answers, std::vector<bool>{false});
    auto* bits = System::ArrayOf<uint8_t>::New(8);
    bits->Data()[3] = 0x08; // feature 28
    PlayerDataMgr::get_Instance()->SetFeatureFlags(bits);
    check16->Check(Answering());
    // 9 of 9 answers false where 1 of 9 answered true: the check turns false once the first value
    // has reached the second.
    PlayerVarMgr::get_Instance()->SetPairVar(16, 9, 9);
    check16->Check(Answering());
    EXPECT_EQ(s_Answers, (std::vector<bool>{false, true, false}));
}

TEST_F(BadgeCheckTest, AnsweringChecksWithoutAFeatureStayFalse)
{
    for (BadgeCheck* check : {BadgeCheckRegistry::Get(16000, 0), BadgeCheckRegistry::Get(21000, 0)})
    {
        s_Answers.clear();
        check->Check(Answering());
        // Refresh updates without a callback, so the single answer must be the one from Check.
        check->Refresh();
        EXPECT_EQ(s_Answers, std::vector<bool>{false});
        EXPECT_FALSE(check->IsPeriodic());
    }
}

TEST_F(BadgeCheckTest, TheWaitingCharacterCheckIsPeriodicAndFollowsTheSlotsOnTheTick)
{
    // The fixture destroys this manager only at the end of a test, so the first answer is taken
    // from a new one here.
    CharacterSlotMgr::DestroyInstance();
    BadgeCheck* waiting = BadgeCheckRegistry::Get(19000, 0);
    ASSERT_NE(waiting, BadgeCheckRegistry::Get(1000, 5));
    EXPECT_TRUE(waiting->IsPeriodic());
    waiting->Check(Answering());
    EXPECT_EQ(s_Answers, std::vector<bool>{false});

    // An unclaimed character in an open slot: the next due tick sets the result; a claimed one
    // or a character in a closed slot (index 5 of three open) clears it again.
    const struct
    {
        uint8_t index;
        uint8_t claimed;
        bool waits;
    } cases[] = {{1, 0, true}, {1, 1, false}, {5, 0, false}, {0, 0, true}};
    // The first case turns the result on, the second off, and the last on again, which shows that
    // a tick works in both directions.
    for (const auto& c : cases)
    {
        SlotList(c.index, 42, c.claimed);
        const System::DateTime due = BadgeCheckRegistry::GetNextTickTime();
        // Half a second past the due time makes one tick due and no more, as the interval is 2
        // seconds.
        DataMgr::get_Instance()->SetServerTime(due.AddSeconds(0.5).ToOADate());
        DataMgr::get_Instance()->UpdateServerTime();
        BadgeCheckRegistry::Tick();
        // Without this, a tick that never ran would leave the old result and could still match the
        // expected one.
        ASSERT_NE(BadgeCheckRegistry::GetNextTickTime().GetTicks(), due.GetTicks()) << "the tick was due";
        EXPECT_EQ(waiting->GetResult(), c.waits) << "slot " << int(c.index) << " claimed " << int(c.claimed);
    }
    EXPECT_EQ(s_Answers.size(), 1u) << "the tick answers nobody";
}

TEST_F(BadgeCheckTest, AgainstTheScriptedWorldTheCheckFollowsTheServersVariable)
{
    // From here on the scripted world answers the requests over the socket, so replies arrive only
    // while PumpUntil runs.
    LoopbackGameWorld world(server, GameWorldConfig{});
    world.SetShortVariable(73, 4);
    BadgeCheck* check = BadgeCheckRegistry::Get(13000, 73);
    check->Check(Answering());
    ASSERT_TRUE(NetTest::PumpUntil([] { return !s_Answers.empty(); }));
    EXPECT_EQ(s_Answers, std::vector<bool>{true});

    // The server reports the variable changed; the next check answers from the store at once.
    s_Answers.clear();
    ASSERT_TRUE(server.SendFrame(4, 114, FrameWriter().PutByte(1).PutByte(73).PutUInt16(0).Body()));
    // Nobody is called back for a change the server reports by itself, so the wait is on the
    // store's value.
    ASSERT_TRUE(NetTest::PumpUntil([] { return PlayerVarMgr::get_Instance()->GetShortVar(73) == 0; }));
    check->Check(Answering());
    EXPECT_EQ(s_Answers, std::vector<bool>{false});
    const std::vector<std::string> log = world.GetLog();
    ASSERT_FALSE(log.empty());
    // The last request in the log is the one from the first Check; the second needed none.
    EXPECT_EQ(log.back(), "4/114 variables 73: 1 record");
}

namespace
{
// What the installed feature tests answer, and the notice feature ids they were asked for.
struct FeatureState
{
    bool notice = false;
    // 255 means no entry, because 0 is a valid index.
    uint8_t pick = 255;
    bool freePart = false;
    // Indexed by kind, 1 to 7; element 0 is never read.
    bool group19[8] = {};
    uint8_t group4 = 0;
    bool timedOpen = false;
    bool available = false;
    std::vector<int32_t> noticeIds;
} s_Features;

void InstallFeatures()
{
    // The lambdas read s_Features when they are called, so a test can change its fields afterwards
    // without installing again.
    s_Features = FeatureState{};
    BadgeSources sources;
    sources.featureNoticeTest = [](int32_t id) {
        s_Features.noticeIds.push_back(id);
        return s_Features.notice;
    };
    sources.firstUsablePickEntry = [] { return s_Features.pick; };
    sources.anyEntryWithFreePart = [] { return s_Features.freePart; };
    // The range test comes before the array access, so a kind outside 1 to 7 answers no instead of
    // reading past the array.
    sources.group19StateTest = [](int32_t kind) { return kind >= 1 && kind <= 7 && s_Features.group19[kind]; };
    sources.group4StateByte = [] { return s_Features.group4; };
    sources.timedEntryOpenTest = [] { return s_Features.timedOpen; };
    sources.anyAvailableTest = [] { return s_Features.available; };
    BadgeSources::Install(sources);
}
} // namespace

TEST_F(BadgeCheckTest, SilentChecksUpdateTheirResultAndNeverCallBack)
{
    InstallFeatures();
    // key, what makes its feature say yes.
    const struct
    {
        int32_t type;
        // Run between two checks of the same object, the first of which must be false and the
        // second true. A plain function pointer suffices because the lambdas touch only static
        // state.
        void (*on)();
    } cases[] = {
        {1000, [] { RefillCounterMgr::get_Instance()->TrySetCount(PairVarEntry{118, 2, 5}); }},
        {2000, [] { s_Features.notice = true; }},
        {3000, [] { s_Features.pick = 4; }},
        {4000, [] { s_Features.notice = true; }},
        {5000, [] { s_Features.freePart = true; }},
        {6000, [] { s_Features.group19[2] = true; }},
        {7000, [] { s_Features.notice = true; }},
        {8000, [] { s_Features.group19[1] = true; }},
        {10000, [] { s_Features.group4 = 0; }},
        {11000, [] { s_Features.notice = true; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        InstallFeatures();
        // This feature says yes at 0, which is also the value a fresh state holds. Without the 1,
        // its first check would already be true.
        s_Features.group4 = 1; // the group-4 feature's "nothing to do" state
        // The counter is a singleton and is not part of s_Features, so installing again does not
        // clear what the 1000 case stored.
        RefillCounterMgr::get_Instance()->Reset();
        BadgeCheck* check = BadgeCheckRegistry::Get(c.type, 0);
        // Guards against a key that is not registered, which would silently hand back the default
        // check.
        ASSERT_NE(check, BadgeCheckRegistry::Get(1000, 5));
        check->Check(Answering());
        EXPECT_FALSE(check->GetResult());
        c.on();
        check->Check(Answering());
        EXPECT_TRUE(check->GetResult());
        EXPECT_FALSE(check->IsPeriodic());
        EXPECT_TRUE(s_Answers.empty()) << "a silent check calls nobody";
    }

    // The notice checks ask for their own feature ids.
    InstallFeatures();
    for (int32_t type : {2000, 4000, 7000, 11000})
        BadgeCheckRegistry::Get(type, 0)->Refresh();
    // The four checks share one notice flag, so the loop above cannot tell them apart; the ids
    // they ask for can. The order is that of the Refresh calls.
    EXPECT_EQ(s_Features.noticeIds, (std::vector<int32_t>{20826, 20244, 21033, 20714}));
}

TEST_F(BadgeCheckTest, ThePickCheckKeepsTheIndexAnd255MeansNone)
{
    // The cast is unchecked and relies on the registry keeping this type under 3000.
    auto* pick = static_cast<BadgeCheck3000*>(BadgeCheckRegistry::Get(3000, 0));
    EXPECT_EQ(pick->GetValue(), 255) << "before the first check";
    pick->Refresh();
    EXPECT_EQ(pick->GetValue(), 255) << "no pick feature: no usable entry";
    EXPECT_FALSE(pick->GetResult());
    InstallFeatures();
    s_Features.pick = 0;
    pick->Refresh();
    EXPECT_EQ(pick->GetValue(), 0);
    EXPECT_TRUE(pick->GetResult()) << "index 0 is an entry";
    s_Features.pick = 255;
    pick->Refresh();
    EXPECT_EQ(pick->GetValue(), 255);
    EXPECT_FALSE(pick->GetResult());
}

// The registration's own source: the group-19 checks ask the timed activity's tab notices (tabs
// 4 to 7: a ready track entry; tab 2: an enterable category-2 event, none here).
TEST_F(BadgeCheckTest, TheGroup19ChecksReadTheTimedActivitysNotices)
{
    // Replaces the test lambdas with the real sources, so the answers now come from the timed
    // activity itself.
    BadgeSources::InstallOwnSources();
    static int32_t s_ReadyKind = 0;
    TimedActivityMgr::SetRewardReadyCheck([](int32_t kind) { return kind == s_ReadyKind; });
    BadgeCheck* tabTwo = BadgeCheckRegistry::Get(6000, 0);
    BadgeCheck* tracks = BadgeCheckRegistry::Get(9000, 0);
    // 0 matches none of the tabs asked for, so nothing is ready; 5 is one of the track tabs. Tab 2
    // has to stay false in both rounds.
    for (int32_t ready : {0, 5})
    {
        SCOPED_TRACE(ready);
        s_ReadyKind = ready;
        s_Answers.clear();
        tracks->Check(Answering());
        EXPECT_EQ(s_Answers, std::vector<bool>{ready != 0});
        tabTwo->Check(nullptr);
        EXPECT_FALSE(tabTwo->GetResult());
    }
    // The reward check is static and the fixture does not destroy this manager, so the test cleans
    // up both.
    TimedActivityMgr::SetRewardReadyCheck(nullptr);
    TimedActivityMgr::DestroyInstance();
}

TEST_F(BadgeCheckTest, AnsweringChecksCallBackWithTheirResult)
{
    InstallFeatures();
    BadgeCheck* group19 = BadgeCheckRegistry::Get(9000, 0);
    // Kinds 4, 5, 6 each make it true; 1-3 and 7 do not.
    for (int32_t kind = 1; kind <= 7; ++kind)
    {
        SCOPED_TRACE(kind);
        // A new state each round leaves exactly one kind set. The installed lambdas see it because
        // the object is assigned to and not replaced.
        s_Features = FeatureState{};
        s_Features.group19[kind] = true;
        s_Answers.clear();
        group19->Check(Answering());
        const bool expected = kind >= 4 && kind <= 6;
        EXPECT_EQ(s_Answers, std::vector<bool>{expected});
    }
    s_Features = FeatureState{};
    struct Case
    {
        int32_t type;
        bool periodic;
        bool* flag;
    };
    // The flags are pointers into the static state, which stays in place, so setting one changes
    // what the installed source answers.
    for (const Case c : {Case{18000, true, &s_Features.timedOpen}, Case{22000, false, &s_Features.available}})
    {
        SCOPED_TRACE(c.type);
        BadgeCheck* check = BadgeCheckRegistry::Get(c.type, 0);
        EXPECT_EQ(check->IsPeriodic(), c.periodic);
        s_Answers.clear();
        check->Check(Answering());
        *c.flag = true;
        check->Check(Answering());
        EXPECT_EQ(s_Answers, (std::vector<bool>{false, true}));
    }
}

TEST_F(BadgeCheckTest, TheRefillCounterMirrorsItsVariablesAndTheHubRefreshesIt)
{
    RefillCounterMgr* refill = RefillCounterMgr::get_Instance();
    // An answer of one entry stores nothing and asks for nothing.
    auto* one = Runtime::New<PairVarEntries>(1);
    // Only 118 is present and 1 is missing. The values 3 and 5 would show in the count if half an
    // answer were accepted.
    one->Set(118, PairVarEntry{118, 3, 5});
    refill->OnVars(true, one);
    EXPECT_EQ(refill->GetCount(), 0);
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");

    // Channel 6 refreshes: 1 and 118 asked for, then the next refill time.
    GameEventHub::get_Instance()->Fire(TrackedValueEvent{7});
    // The event alone led to this request: the test has not called RefreshVars.
    EXPECT_EQ(NextSent(), "4/106: 2 1 118");
    FrameWriter w;
    // Two records: variable 1 with 2 and 3 becomes the buys used and their maximum, variable 118
    // with 4 and 10 the count and its maximum.
    w.PutByte(2).PutByte(1).PutByte(2).PutByte(3).PutByte(118).PutByte(4).PutByte(10);
    PacketReader body = HandlerPacket(4, 106, w.Body()).body;
    PlayerVarMgr::get_Instance()->OnPairVarUpdate(body);
    EXPECT_EQ(refill->GetCount(), 4);
    EXPECT_EQ(refill->GetCountMax(), 10);
    EXPECT_EQ(refill->GetBuysUsed(), 2);
    EXPECT_EQ(refill->GetBuysMax(), 3);
    EXPECT_FALSE(refill->IsFull());
    // The time is asked for after the pair reply has been taken in, as a second step.
    EXPECT_EQ(NextSent(), "4/130: 1 4");
    BadgeCheckRegistry::Get(1000, 0)->Refresh();
    EXPECT_TRUE(BadgeCheckRegistry::Get(1000, 0)->GetResult());

    // A time the clock holds sets the expiry; one it cannot hold (from the server) is no expiry.
    const double next = DataMgr::get_Instance()->GetServerNow().ToOADate() + 1.0 / 24;
    // The value that does not fit comes between two good ones. It must therefore remove an expiry
    // that was set, and the last round shows that a good value restores it.
    for (const auto& [value, expiry] : {std::pair{next, true}, std::pair{1e300, false}, std::pair{next, true}})
    {
        // With the time unknown again, the refresh has something to ask for; both pairs are still
        // stored and are not requested.
        PlayerVarMgr::get_Instance()->ClearDoubleVar(4);
        refill->RefreshVars();
        EXPECT_EQ(NextSent(), "4/130: 1 4") << "1 and 118 are known";
        FrameWriter d;
        d.PutByte(1).PutByte(4).PutDouble(value);
        PacketReader reply = HandlerPacket(4, 130, d.Body()).body;
        PlayerVarMgr::get_Instance()->OnDoubleVarUpdate(reply);
        EXPECT_EQ(refill->HasExpiry(), expiry) << value;
    }
    EXPECT_NEAR(refill->GetNextRefill().ToOADate(), next, 1e-6);

    // Channel 15 forgets the paid information; the logout clears the counts, not the time.
    refill->SetPaidInfoLoaded(true);
    GameEventHub::get_Instance()->Fire(CacheResetEvent{1});
    EXPECT_FALSE(refill->IsPaidInfoLoaded());
    // The logout's reset list holds the refill counter before the waits are cleared.
    int32_t count = 0;
    // Finds the step by its name, so the test does not depend on its place in the list. The index
    // is asserted before it is used below.
    const SessionResetStep* steps = GetSessionResetSteps(count);
    int32_t step = -1;
    for (int32_t i = 0; i < count; ++i)
        step = std::string(steps[i].name) == "RefillCounterMgr::Reset" ? i : step;
    ASSERT_GE(step, 0);
    EXPECT_LT(step, count - 1);
    steps[step].run();
    EXPECT_EQ(refill->GetCount(), 0);
    EXPECT_EQ(refill->GetCountMax(), 0);
    EXPECT_FALSE(refill->HasExpiry());
    // The time itself is kept although there is no expiry any more, so HasExpiry has to be asked
    // before the time is used.
    EXPECT_NEAR(refill->GetNextRefill().ToOADate(), next, 1e-6);
    EXPECT_TRUE(refill->IsFull()) << "0 of 0";
}

TEST_F(BadgeCheckTest, TheActivityCheckAsksOnceAndAnswersFalseUntilTheEntryArrives)
{
    const double now = DataMgr::get_Instance()->GetServerNow().ToOADate();
    auto* defs = System::ArrayOf<ActivityDef>::New(1);
    defs->At(0).Init(0);
    defs->At(0).key = 9;
    // The definition links the entry id to key 9, and the record delivered below carries the same
    // key.
    defs->At(0).id = BadgeCheck20000::kEntryId;
    defs->At(0).serverTimed = 1;
    ActivityTables::get_Instance()->StoreActivityDefs(defs);

    auto* check = static_cast<BadgeCheck20000*>(BadgeCheckRegistry::Get(20000, 0));
    EXPECT_TRUE(check->IsPeriodic());
    // Two checks before any reply: each answers false at once, but only the first sends a request.
    check->Check(Answering());
    check->Check(Answering());
    EXPECT_EQ(NextSent(), "15/2: 38 0");
    EXPECT_EQ(NetTest::NextSentFrame(server), "none") << "asked for once";
    EXPECT_EQ(s_Answers, (std::vector<bool>{false, false}));

    // The record arrives: open now, so the next check answers true; once it has ended, false.
    Packet open = HandlerPacket(15, 1, LoopbackGameWorld::ActivityListBody({{38, 9, 0, now - 1, now + 1}}));
    // The record runs from a day before now to a day after it, so the entry is open on arrival.
    ActivityHandlers::OnEntryList(open);
    EXPECT_TRUE(check->IsLoaded());
    // No Check was made since the record came; the result changed by itself.
    EXPECT_TRUE(check->GetResult()) << "the entry callback sets Result";
    s_Answers.clear();
    check->Check(Answering());
    // Two days on, a day past the record's end. The stored record is enough to answer false, so no
    // request follows.
    DataMgr::get_Instance()->SetServerTime(now + 2);
    DataMgr::get_Instance()->UpdateServerTime();
    check->Check(Answering());
    EXPECT_EQ(s_Answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
}

TEST_F(BadgeCheckTest, AgainstTheScriptedWorldTheRefillBadgeFollowsTheCounter)
{
    LoopbackGameWorld world(server, GameWorldConfig{});
    // 0.01 of a day, a little over 14 minutes ahead.
    const double next = DataMgr::get_Instance()->GetServerNow().ToOADate() + 0.01;
    world.SetPairVariable(1, 0, 2);
    world.SetPairVariable(118, 0, 5);
    world.SetDoubleVariable(4, next);
    RefillCounterMgr* refill = RefillCounterMgr::get_Instance();
    BadgeCheck* check = BadgeCheckRegistry::Get(1000, 0);
    refill->RefreshVars();
    // The time is the last value to arrive, asked for once the pairs are in. Waiting for the
    // expiry therefore means that the counts checked below have been set.
    ASSERT_TRUE(NetTest::PumpUntil([&] { return refill->HasExpiry(); }));
    EXPECT_EQ(refill->GetCountMax(), 5);
    EXPECT_EQ(refill->GetBuysMax(), 2);
    check->Refresh();
    EXPECT_FALSE(check->GetResult()) << "an empty counter";

    // The server refills one and reports it; the next refresh asks again and the badge shows.
    PlayerVarMgr::get_Instance()->ClearPairVar(118);
    // The store has just been made to forget 118, so the next refresh asks for it again and gets
    // the new count.
    world.SetPairVariable(118, 1, 5);
    refill->RefreshVars();
    ASSERT_TRUE(NetTest::PumpUntil([&] { return refill->GetCount() == 1; }));
    check->Refresh();
    EXPECT_TRUE(check->GetResult());
    // Only what the store did not know was asked for.
    EXPECT_EQ(world.GetLog(), (std::vector<std::string>{"4/106 variables 1,118: 2 records", "4/130 variables 4: 1 record",
                                                        "4/106 variables 118: 1 record"}));
}
