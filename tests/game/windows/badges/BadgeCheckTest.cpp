// The badge registry's keys, default check and tick over the server clock, and the checks that
// ask the player variable store (requests read back at the loopback server, replies from the
// frame writer).
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/windows/badges/BadgeCheck.h"
#include "game/windows/badges/BadgeCheckRegistry.h"
#include "game/windows/badges/BadgeChecks.h"
#include "game/windows/characterslots/CharacterSlotMgr.h"
#include "game/windows/playervars/PlayerVarMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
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
// Drives badge checks through their registry and records what they answer. A test fetches a check
// by its two-number key and passes Check a callback that appends to this list, so the list shows
// both the answers and how many there were. Checks that need a player variable answer from the
// store, or send a request that is read back at the loopback server and answered by a reply.
// Periodic work is tested by moving the server clock and calling Tick. The list outlives a test,
// so the fixture clears it, and tests clear it again between steps.
std::vector<bool> s_Answers;
void Answer(bool result)
{
    s_Answers.push_back(result);
}
// The callback wraps a free function with no target object, which is why the answers are kept at
// file scope.
BadgeCheckCallback* Answering()
{
    return static_cast<BadgeCheckCallback*>(System::Delegate::Of<&Answer>(Runtime::ClassOf<BadgeCheckCallback>(), nullptr));
}

class BadgeCheckTest : public ApiTest
{
protected:
    // Starts from an empty registry and fresh stores, because these are process-wide and would
    // carry variables and registrations from one test into the next. The clock is set before a
    // check can be fetched, since the registry takes its first tick time from it. Failures here
    // are recorded with EXPECT, as fatal assertions cannot be used in a constructor.
    BadgeCheckTest()
    {
        BadgeCheckRegistry::ResetForTests();
        PlayerVarMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        // The server time is passed as a double counting days. The tests follow SetServerTime with
        // UpdateServerTime before they rely on GetServerNow.
        DataMgr::get_Instance()->SetServerTime(System::DateTime::GetNow().ToOADate());
        DataMgr::get_Instance()->UpdateServerTime();
        s_Answers.clear();
        NetClient::Init();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    // The client is shut down and its waiting requests are dropped before the server stops. The
    // character slots are reset here but not in the constructor.
    ~BadgeCheckTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        BadgeCheckRegistry::ResetForTests();
        PlayerVarMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        CharacterSlotMgr::DestroyInstance();
    }

    // A 3/50 slot list: three open slots, one info (index, character, claimed).
    static void SlotList(uint8_t index, uint16_t character, uint8_t claimed)
    {
        FrameWriter w;
        // Body order: 3 open slots, 1 entry, then the entry's index, 16-bit character and claimed
        // byte, and two zero bytes to end.
        w.PutByte(3).PutByte(1).PutByte(index).PutUInt16(character).PutByte(claimed).PutByte(0).PutByte(0);
        Packet packet = HandlerPacket(3, 50, w.Body());
        CharacterSlotMgr::get_Instance()->ReadSlots(packet);
    }

    // Hands a reply with one record straight to the store's handler, without the socket, so its
    // effect is complete when the call returns.
    static void PairReply(uint8_t id, uint8_t first, uint8_t second)
    {
        FrameWriter w;
        w.PutByte(1).PutByte(id).PutByte(first).PutByte(second);
        PacketReader body = HandlerPacket(4, 106, w.Body()).body;
        PlayerVarMgr::get_Instance()->OnPairVarUpdate(body);
    }

    std::string NextSent() { return NetTest::NextSentFrame(server, false); }

    // A member, so each test has its own server. It is built before the constructor body connects
    // to it and destroyed after the destructor body has stopped it.
    LoopbackGameServer server;
};
} // namespace

TEST_F(BadgeCheckTest, UnknownKeysGetTheDefaultCheckAndRegisteredKeysComeBackAsRegistered)
{
    BadgeCheck* fallback = BadgeCheckRegistry::Get(1000, 5);
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(BadgeCheckRegistry::IsInitialized());
    fallback->Check(Answering());
    EXPECT_FALSE(fallback->GetResult());
    EXPECT_TRUE(s_Answers.empty()) << "the default check does nothing";
    // Unknown keys share one default object, so comparing pointers is enough to tell whether a key
    // is registered.
    EXPECT_EQ(BadgeCheckRegistry::Get(99000, 0), fallback);

    BadgeCheck* offer = BadgeCheckRegistry::Get(13000, 73);
    EXPECT_NE(offer, fallback);
    EXPECT_EQ(BadgeCheckRegistry::Get(13000, 73), offer);

    auto* mine = Runtime::New<BadgeCheck21000>();
    // Registering a key again replaces its check, and one object may stand under several keys.
    BadgeCheckRegistry::Register(13000, 73, mine);
    BadgeCheckRegistry::Register(5000, 1, mine);
    EXPECT_EQ(BadgeCheckRegistry::Get(13000, 73), mine);
    EXPECT_EQ(BadgeCheckRegistry::Get(5000, 1), mine);
    EXPECT_EQ(BadgeCheckRegistry::GetSnapshotCount(), 6) << "a later registration is not in the snapshot";
}

TEST_F(BadgeCheckTest, TheTickCatchesUpOneIntervalAFrame)
{
    // Before any use there is no snapshot: the next tick time counts up from zero, one interval
    // a frame, and nothing runs.
    BadgeCheckRegistry::Tick();
    // A default DateTime is tick zero, so this expects one 2 s interval, or 20,000,000 ticks of
    // 100 ns.
    EXPECT_EQ(BadgeCheckRegistry::GetNextTickTime().GetTicks(), System::DateTime{}.AddSeconds(2).GetTicks());

    BadgeCheckRegistry::Init();
    const System::DateTime first = BadgeCheckRegistry::GetNextTickTime();
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    EXPECT_NEAR((first.GetTicks() - now.GetTicks()) / 1e7, 2.0, 1e-6);
    BadgeCheckRegistry::Tick();
    EXPECT_EQ(BadgeCheckRegistry::GetNextTickTime().GetTicks(), first.GetTicks()) << "not due yet";

    // The clock 7 s past the next tick time: four frames tick, the fifth does not, and the next
    // tick time lies 1 s ahead.
    DataMgr::get_Instance()->SetServerTime(first.AddSeconds(7).ToOADate());
    DataMgr::get_Instance()->UpdateServerTime();
    int32_t ticks = 0;
    // Counting seconds from first, the clock stands at 7 and the due time moves 0, 2, 4, 6, 8. The
    // fifth and sixth calls find 8 still ahead and leave it alone. The two spare frames would
    // reveal a tick too many.
    for (int32_t frame = 0; frame < 6; ++frame)
    {
        const int64_t before = BadgeCheckRegistry::GetNextTickTime().GetTicks();
        BadgeCheckRegistry::Tick();
        // A tick that ran is recognised by the due time having moved.
        ticks += BadgeCheckRegistry::GetNextTickTime().GetTicks() != before ? 1 : 0;
    }
    EXPECT_EQ(ticks, 4);
    const double ahead =
        (BadgeCheckRegistry::GetNextTickTime().GetTicks() - DataMgr::get_Instance()->GetServerNow().GetTicks()) / 1e7;
    EXPECT_NEAR(ahead, 1.0, 0.05);
}

TEST_F(BadgeCheckTest, TheShortVariableCheckAnswersFromTheStoreOrAfterTheReply)
{
    BadgeCheck* check = BadgeCheckRegistry::Get(13000, 73);
    struct Case
    {
        uint16_t value;
        bool result;
    };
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
    // Unknown is not the same as a stored 0: the loop above got false for 0 at once, whereas a
    // cleared variable has to be requested.
    PlayerVarMgr::get_Instance()->ClearShortVar(73);
    check->Check(Answering());
    EXPECT_EQ(NextSent(), "4/114: 1 73");
    EXPECT_TRUE(s_Answers.empty());
    // True is left over from the loop's last case, value 5. A caller reading GetResult before the
    // reply therefore sees the old state.
    EXPECT_TRUE(check->GetResult()) << "the previous Result stays until the reply";
    FrameWriter w;
    // One record: variable 73 with the 16-bit value 0, which turns the result to false.
    w.PutByte(1).PutByte(73).PutUInt16(0);
    PacketReader body = HandlerPacket(4, 114, w.Body()).body;
    PlayerVarMgr::get_Instance()->OnShortVarUpdate(body);
    EXPECT_EQ(s_Answers, std::vector<bool>{false});
}

TEST_F(BadgeCheckTest, PairChecksAnswerTheLastCallbackOnceAndFeature28ClosesThe16Check)
{
    BadgeCheck* check32 = BadgeCheckRegistry::Get(12000, 32);
    // A null callback is accepted and still sends a request. The second Check then sends its own,
    // so two identical frames are expected below, but it replaces the callback.
    check32->Check(nullptr);
    check32->Check(Answering());
    EXPECT_EQ(NextSent(), "4/106: 1 32");
    EXPECT_EQ(NextSent(), "4/106: 1 32");
    // A single reply settles the check although two requests went out. The values 1 and 4 give
    // true.
    PairReply(32, 1, 4);
    EXPECT_EQ(s_Answers, std::vector<bool>{true}) << "only the second callback, once";
    EXPECT_TRUE(check32->GetResult());

    // 16 with feature 28 closed (no feature bits yet): false whatever the variable holds.
    BadgeCheck* check16 = BadgeCheckRegistry::Get(12000, 16);
    PlayerVarMgr::get_Instance()->SetPairVar(16, 1, 9);
    s_Answers.clear();
    check16->Check(Answering());
    EXPECT_EQ(s_Answers, std::vector<bool>{false});
    auto* bits = System::ArrayOf<uint8_t>::New(8);
    // Feature bits count from 1 with the lowest bit first: 28 - 1 = 27 = 3 * 8 + 3, which is byte
    // 3, bit 3, or 0x08.
    bits->Data()[3] = 0x08; // feature 28
    PlayerDataMgr::get_Instance()->SetFeatureFlags(bits);
    check16->Check(Answering());
    // With the feature open, the pair 1, 9 gave true; equal values 9, 9 give false.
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
        check->Refresh();
        // Exactly one answer is expected from Check and Refresh together. It also shows that these
        // are not the default check, which would leave the list empty.
        EXPECT_EQ(s_Answers, std::vector<bool>{false});
        EXPECT_FALSE(check->IsPeriodic());
    }
}

TEST_F(BadgeCheckTest, TheWaitingCharacterCheckIsPeriodicAndFollowsTheSlotsOnTheTick)
{
    // The constructor leaves the slot manager alone, so it is dropped here to make the first Check
    // see no characters.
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
    for (const auto& c : cases)
    {
        SlotList(c.index, 42, c.claimed);
        const System::DateTime due = BadgeCheckRegistry::GetNextTickTime();
        // Half a second past the due time makes one tick due and no more: the next one then lies
        // 1.5 s ahead.
        DataMgr::get_Instance()->SetServerTime(due.AddSeconds(0.5).ToOADate());
        DataMgr::get_Instance()->UpdateServerTime();
        BadgeCheckRegistry::Tick();
        // Without this guard, a result left by the previous case could pass for the outcome of
        // this tick.
        ASSERT_NE(BadgeCheckRegistry::GetNextTickTime().GetTicks(), due.GetTicks()) << "the tick was due";
        EXPECT_EQ(waiting->GetResult(), c.waits) << "slot " << int(c.index) << " claimed " << int(c.claimed);
    }
    // The one answer came from the Check at the start. The four ticks changed the result without
    // calling its callback again.
    EXPECT_EQ(s_Answers.size(), 1u) << "the tick answers nobody";
}

TEST_F(BadgeCheckTest, AgainstTheScriptedWorldTheCheckFollowsTheServersVariable)
{
    LoopbackGameWorld world(server, GameWorldConfig{});
    world.SetShortVariable(73, 4);
    BadgeCheck* check = BadgeCheckRegistry::Get(13000, 73);
    check->Check(Answering());
    // Here the request and the reply really cross the connection, so the answer arrives only while
    // the client is pumped.
    ASSERT_TRUE(NetTest::PumpUntil([] { return !s_Answers.empty(); }));
    EXPECT_EQ(s_Answers, std::vector<bool>{true});

    // The server reports the variable changed; the next check answers from the store at once.
    s_Answers.clear();
    ASSERT_TRUE(server.SendFrame(4, 114, FrameWriter().PutByte(1).PutByte(73).PutUInt16(0).Body()));
    // The store still holds 4 until the frame is handled. Checking earlier would answer true from
    // that old value.
    ASSERT_TRUE(NetTest::PumpUntil([] { return PlayerVarMgr::get_Instance()->GetShortVar(73) == 0; }));
    check->Check(Answering());
    EXPECT_EQ(s_Answers, std::vector<bool>{false});
    const std::vector<std::string> log = world.GetLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "4/114 variables 73: 1 record");
}
