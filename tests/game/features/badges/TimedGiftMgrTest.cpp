// The timed gifts against the loopback game server: the five gifts' timers and states from the
// server's elapsed seconds and taken bits over the gift tier, the final pick, the one state
// request a finished countdown sends, the counter reward's tick and states, the 15/24 handler,
// and the badge check of key 17000 over the same test.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/activities/ActivityData.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/badges/BadgeCheck.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/features/gifts/FeatureConfigRow.h"
#include "game/features/gifts/RewardSlot.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/badges/TimedGiftTiers.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/tables/TableFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The same two ids go to the stored rows and to SetupFromTiers. They must differ, since each row
// is looked up by its id.
constexpr uint16_t kGiftTier = 40;

// The answers of the gift badge's callback.
std::vector<bool> s_GiftAnswers;
// Appends instead of counting, so a test can check the order of the answers as well as their
// number. The list outlives a test and has to be cleared before use.
void RecordGiftAnswer(bool result)
{
    s_GiftAnswers.push_back(result);
}
BadgeCheckCallback* GiftAnswering()
{
    return static_cast<BadgeCheckCallback*>(
        System::Delegate::Of<&RecordGiftAnswer>(Runtime::ClassOf<BadgeCheckCallback>(), nullptr));
}
constexpr uint16_t kFinalTier = 41;


// Leaves each test with both tiers loaded, the manager set up and the two setup requests already
// read, so a later "none" really means the test itself sent nothing.
class TimedGiftMgrTest : public ApiTest
{
protected:
    // The text source echoes a text id behind the prefix "t", so a name check shows which id was
    // looked up: id 602 reads "t602".
    TimedGiftMgrTest() : texts("t")
    {
        TimedGiftMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        TextUtil::SetTextSource(&texts);
        DataMgr::get_Instance()->SetServerTime(System::DateTime::GetNow().ToOADate());
        DataMgr::get_Instance()->UpdateServerTime();
        // The tier rows must be stored before SetupFromTiers reads them, and the connection must
        // be up before it because setup sends the 15/24 pair at once.
        StoreTimedGiftTiers(kGiftTier, kFinalTier);
        NetClient::Init();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        Mgr()->SetupFromTiers(kGiftTier, kFinalTier);
        // Reading both frames here empties the queue; otherwise every later NextSent would return
        // setup's frames first.
        EXPECT_EQ(NextSent(), "15/24: 1");
        EXPECT_EQ(NextSent(), "15/24: 2");
    }
    ~TimedGiftMgrTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        // The source is a member of this fixture and is about to be destroyed, so the global
        // pointer to it has to be dropped first.
        TextUtil::SetTextSource(nullptr);
        TimedGiftMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        // The registry is shared between tests, so a badge fetched by one would keep its last
        // result for the next.
        BadgeCheckRegistry::ResetForTests();
    }

    static TimedGiftMgr* Mgr() { return TimedGiftMgr::get_Instance(); }
    std::string NextSent() { return NetTest::NextSentFrame(server, false); }

    EchoTextSource texts;
    LoopbackGameServer server;
};
} // namespace

TEST_F(TimedGiftMgrTest, NoGiftTakenAtZeroWaitsTheThresholdsAndOnlyTheFirstIsCurrent)
{
    // The arguments are the elapsed seconds and the taken bits. At 0 elapsed each timer is its
    // whole threshold: 5 minutes is 300 seconds, 60 minutes is 3600.
    Mgr()->OnGiftState(0, 0);
    const int32_t remaining[5] = {300, 600, 1200, 1800, 3600};
    for (int32_t i = 0; i < TimedGiftMgr::kGiftCount; ++i)
    {
        SCOPED_TRACE(i);
        const RewardSlot* slot = Mgr()->GetGiftSlot(i);
        EXPECT_EQ(slot->GetRemaining(), remaining[i]);
        EXPECT_EQ(slot->state, RewardSlot::kWaiting);
        EXPECT_EQ(slot->current, i == 0);
        // Gifts that are not current already carry the requested mark; only the current one starts
        // without it.
        EXPECT_EQ(slot->requested, i != 0);
        EXPECT_EQ(slot->flagId, 501 + i);
        EXPECT_EQ(slot->index, i);
    }
    EXPECT_EQ(System::String::ToUtf8(Mgr()->GetGiftSlot(1)->GetDurationText()), "t98006710");
    EXPECT_FALSE(Mgr()->IsClaimable());
    EXPECT_FALSE(Mgr()->ActivityFlagTest());
    // The badge of key 17000 answers the same test.
    BadgeCheck* badge = BadgeCheckRegistry::Get(17000, 0);
    // The answers of both checks are collected from here on and compared once at the end as false,
    // then true.
    s_GiftAnswers.clear();
    badge->Check(GiftAnswering());
    EXPECT_EQ(Mgr()->GetCurrentValue(), 0) << "value table entry 6";
    EXPECT_EQ(System::String::ToUtf8(Mgr()->GetCurrentName()), "t220009");

    // Ten minutes in: gifts 1 and 2 claimable, gift 3 current.
    Mgr()->OnGiftState(600, 0);
    // Reaching a threshold exactly is enough: gift 2 needs 600 and has 600. Gift 3 needs 1200, so
    // 600 remain and it becomes the current one.
    EXPECT_EQ(Mgr()->GetGiftSlot(0)->state, RewardSlot::kClaimable);
    EXPECT_EQ(Mgr()->GetGiftSlot(1)->GetRemaining(), 0);
    EXPECT_TRUE(Mgr()->GetGiftSlot(2)->current);
    EXPECT_EQ(Mgr()->GetGiftSlot(2)->GetRemaining(), 600);
    EXPECT_TRUE(Mgr()->ActivityFlagTest());
    badge->Check(GiftAnswering());
    // The answers are compared right after the second check, so the badge must call back before
    // Check returns.
    EXPECT_EQ(s_GiftAnswers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(badge->GetResult());
}

TEST_F(TimedGiftMgrTest, AllTakenPicksTheFinalRewardByTheMarkedGifts)
{
    // These are the flags the gift tier gives its five gifts. They are set before the state
    // arrives, so the state is worked out with all of them in place.
    for (int32_t flag = 501; flag <= 505; ++flag)
        PlayerDataMgr::get_Instance()->SetFlag(flag, true);
    // 4000 seconds is past the last threshold of 3600, so no gift is still waiting on time. Bits 0
    // and 2 are set.
    Mgr()->OnGiftState(4000, 0b00000101);
    EXPECT_TRUE(Mgr()->IsAllTaken());
    EXPECT_EQ(Mgr()->GetFinalIndex(), 2);
    EXPECT_EQ(Mgr()->GetCurrentValue(), 6);
    EXPECT_EQ(Mgr()->GetMainSlot(), Mgr()->GetFinalSlot(2));
    // Entry 2 of the final tier supplies both the name, 600 + 2, and the flag, 700 + 2.
    EXPECT_EQ(System::String::ToUtf8(Mgr()->GetCurrentName()), "t602");
    EXPECT_EQ(Mgr()->GetFinalSlot(2)->finalFlagId, 702);
    // The gifts whose bit is set, 0 and 2, end in state 2; the other three end in state 3.
    const int32_t states[5] = {2, 3, 2, 3, 3};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(Mgr()->GetGiftSlot(i)->state, states[i]) << i;
}

TEST_F(TimedGiftMgrTest, AFinishedCountdownAsksOnceUntilTheNextGiftState)
{
    // 300 - 299 leaves one second, so the first tick must show 1 and send nothing.
    Mgr()->OnGiftState(299, 0); // one second left on gift 1
    Mgr()->TickGifts();
    EXPECT_EQ(Mgr()->GetCountdownSeconds(), 1);
    EXPECT_EQ(NextSent(), "none");

    // Moves the server clock forward from its own reading, so the countdown can finish without the
    // test waiting in real time.
    auto twoSecondsOn = [] {
        DataMgr::get_Instance()->SetServerTime(DataMgr::get_Instance()->GetServerNow().AddSeconds(2).ToOADate());
        DataMgr::get_Instance()->UpdateServerTime();
    };
    twoSecondsOn();
    Mgr()->TickGifts();
    Mgr()->TickGifts();
    // The countdown may run below zero, here 1 - 2 = -1, while the slot's remaining time is held
    // at 0.
    EXPECT_LE(Mgr()->GetCountdownSeconds(), 0);
    EXPECT_EQ(Mgr()->GetGiftSlot(0)->GetRemaining(), 0);
    // One state request is a pair of frames, bodies 1 and 2. The second tick after the end must
    // not add another pair.
    EXPECT_EQ(NextSent(), "15/24: 1");
    EXPECT_EQ(NextSent(), "15/24: 2");
    EXPECT_EQ(NextSent(), "none") << "exactly one state request";

    // The same one-second state again: it rearms the slot, and the next finished countdown may ask
    // once more.
    Mgr()->OnGiftState(299, 0);
    EXPECT_FALSE(Mgr()->GetGiftSlot(0)->requested) << "a new gift state clears the request";
    twoSecondsOn();
    Mgr()->TickGifts();
    EXPECT_EQ(NextSent(), "15/24: 1");
}

TEST_F(TimedGiftMgrTest, TheCounterClimbsToItsGoalAndAsksOnce)
{
    auto* params = System::ArrayOf<int32_t>::New(8);
    params->Data()[3] = 3;  // daily max
    params->Data()[4] = 10; // required minutes
    params->Data()[6] = 900;
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    // Sent before any entry is set, so the slot is not active and the 5 seconds must not be
    // stored.
    Mgr()->OnCounterState(5, 1);
    EXPECT_EQ(Mgr()->GetCounterSlot()->GetElapsed(), 0) << "not active: ignored";
    Mgr()->SetCounterEntry(now.AddDays(-1), now.AddDays(10), params, true, true);
    // The parameter is in minutes and the slot counts in seconds: 10 * 60 = 600.
    EXPECT_EQ(Mgr()->GetCounterSlot()->required, 600);

    // Elapsed is 598 both here and in the next call; only the daily count differs. At the maximum
    // the state is ready though the goal is not reached, and with a count of 1 it is counting.
    Mgr()->OnCounterState(598, 5);
    EXPECT_EQ(Mgr()->GetCounterSlot()->dailyCount, 3) << "held at the daily max";
    EXPECT_EQ(Mgr()->GetState(), TimedGiftMgr::kReady);
    Mgr()->OnCounterState(598, 1);
    EXPECT_EQ(Mgr()->GetState(), TimedGiftMgr::kCounting);

    // Frame times add up: 0.6 alone is no step, 1.2 is one, taking 598 to 599.
    Mgr()->TickCounter(0.6f);
    Mgr()->TickCounter(0.6f); // past one second: one step
    EXPECT_EQ(Mgr()->GetCounterSlot()->GetElapsed(), 599);
    EXPECT_EQ(NextSent(), "none");
    // One second is missing and the three ticks bring 4.5. The first reaches 600 and asks; the
    // others neither pass the goal nor ask again.
    Mgr()->TickCounter(1.5f);
    Mgr()->TickCounter(1.5f);
    Mgr()->TickCounter(1.5f);
    EXPECT_EQ(Mgr()->GetCounterSlot()->GetElapsed(), 600) << "the tick stops at the goal";
    EXPECT_EQ(NextSent(), "15/24: 1");
    EXPECT_EQ(NextSent(), "15/24: 2");
    EXPECT_EQ(NextSent(), "none");
    Mgr()->OnCounterState(700, 1);
    EXPECT_EQ(Mgr()->GetCounterSlot()->GetElapsed(), 600) << "held at the goal";
    // Ready through the elapsed time this time, since the daily count of 1 is below its maximum of
    // 3.
    EXPECT_EQ(Mgr()->GetState(), TimedGiftMgr::kReady);

    // The printed end is now + 7 days, three days before the entry's own end of now + 10. Numbers
    // come without leading zeros, as std::to_string writes them.
    EXPECT_EQ(System::String::ToUtf8(Mgr()->FormatPeriod(System::String::NewUtf8("{0}-{1}-{2} {3}-{4}-{5}"))),
              std::to_string(now.AddDays(-1).GetYear()) + "-" + std::to_string(now.AddDays(-1).GetMonth()) + "-" +
                  std::to_string(now.AddDays(-1).GetDay()) + " " + std::to_string(now.AddDays(7).GetYear()) + "-" +
                  std::to_string(now.AddDays(7).GetMonth()) + "-" + std::to_string(now.AddDays(7).GetDay()));
}

TEST_F(TimedGiftMgrTest, TheStateMessageReachesItsModeAndShortBodiesAreIgnored)
{
    FrameWriter gifts;
    // Mode byte, 32-bit elapsed seconds, then the taken bits: six bytes in all. Mode 1 carries the
    // gift state.
    gifts.PutByte(1).PutUInt32(600).PutByte(0);
    Packet packet = HandlerPacket(15, 24, gifts.Body());
    TimedGiftMgr::OnStateMessage(packet);
    EXPECT_EQ(Mgr()->GetGiftSlot(0)->state, RewardSlot::kClaimable);

    // An empty body, a mode 1 body one byte short, and a six-byte body with mode 3, which fails on
    // its mode. If the second were read as 0 seconds elapsed, gift 0 would go back to waiting and
    // the check below would fail.
    for (std::vector<uint8_t> body : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 0, 0, 0, 0}, std::vector<uint8_t>{3, 1, 2, 3, 4, 5}})
    {
        Packet shortPacket = HandlerPacket(15, 24, body);
        TimedGiftMgr::OnStateMessage(shortPacket);
    }
    EXPECT_EQ(Mgr()->GetGiftSlot(0)->state, RewardSlot::kClaimable) << "nothing changed";

    // The body is 20 in two bytes, low byte first, then the index in one byte.
    TimedGiftMgr::RequestClaim(3);
    EXPECT_EQ(NextSent(), "15/4: 20 0 3");
}

namespace
{
struct ConfigSpec
{
    uint16_t id;
    uint16_t tier;
    std::vector<int32_t> params;
};

// Builds the table file in memory: the writer gets the row count first, then each row is id, tier,
// a one-byte parameter count and the 32-bit parameters. That byte limits a row to 255 parameters.
std::vector<uint8_t> ConfigFile(const std::vector<ConfigSpec>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const ConfigSpec& row : rows)
    {
        writer.WriteUInt16(row.id);
        writer.WriteUInt16(row.tier);
        writer.WriteUInt8(static_cast<uint8_t>(row.params.size()));
        for (int32_t param : row.params)
            writer.WriteInt32(param);
    }
    return writer.GetBytes();
}
} // namespace

TEST_F(TimedGiftMgrTest, SetupTakesItsTiersFromConfigurationRow21AndAsksForTheCounterEntry)
{
    auto* table = Runtime::New<FeatureConfigTable>();
    // Row 20 is a decoy with other tiers. In row 21 the tier field names the gift tier and
    // parameter 0 the final tier, so GetParam(1) is the 5.
    const std::vector<uint8_t> file = ConfigFile({{20, 99, {98}}, {21, kGiftTier, {kFinalTier, 5}}});
    ASSERT_TRUE(table->ReadTable(file.data(), file.size()));
    EXPECT_EQ(table->Find(21)->GetParam(1), 5);
    EXPECT_EQ(table->Find(22)->id, 0) << "a missing row reads zeroed";

    ActivityMgr::DestroyInstance();
    // The fixture already set the manager up from fixed tiers. A new instance has to find them
    // through the table, which must be assigned before Setup runs.
    TimedGiftMgr::DestroyInstance();
    Mgr()->SetConfigTable(table);
    Mgr()->Setup();
    EXPECT_EQ(NextSent(), "15/24: 1");
    EXPECT_EQ(NextSent(), "15/24: 2");
    // Names from 600 up exist only in the final tier's row, so this shows parameter 0 was used.
    EXPECT_EQ(System::String::ToUtf8(Mgr()->GetFinalSlot(5)->name), "t605");
    EXPECT_NE(ActivityMgr::get_Instance()->FindEntry(TimedGiftMgr::kCounterEntryId), nullptr);
    Mgr()->OnGiftState(0, 0);
    EXPECT_EQ(Mgr()->GetGiftSlot(4)->GetRemaining(), 3600) << "the gift tier of row 21";

    std::vector<uint8_t> trailing = file;
    trailing.push_back(0);
    // In order: no bytes, four bytes that read as the count 2147483647 with no rows behind it, a
    // file cut by one byte, one with a byte left over, and one with id 21 twice.
    const std::vector<uint8_t> refused[] = {
        {},
        {0xff, 0xff, 0xff, 0x7f},
        std::vector<uint8_t>(file.begin(), file.end() - 1),
        trailing,
        ConfigFile({{21, 1, {}}, {21, 2, {}}}),
    };
    for (const auto& bad : refused)
    {
        SCOPED_TRACE(bad.size());
        EXPECT_FALSE(table->ReadTable(bad.data(), bad.size()));
        // A refused file leaves the two rows read earlier in place.
        EXPECT_EQ(table->GetCount(), 2);
    }
}

TEST_F(TimedGiftMgrTest, ADatedCounterEntryIsActiveInsideItsPeriod)
{
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    struct Case
    {
        double startDays, endDays;
        bool active;
    };
    // Offsets in days from now: running, not yet started, already over.
    const Case cases[] = {{-1, 1, true}, {1, 2, false}, {-2, -1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.startDays);
        ActivityData data{};
        data.Init(0);
        data.kind = TimedGiftMgr::kDatedKind;
        data.startTime = now.AddDays(c.startDays);
        data.endTime = now.AddDays(c.endDays);
        // The entry is handed to the handler directly, as a successful answer would be, so no
        // request is needed.
        Mgr()->OnCounterEntry(true, ActivityEntry::New(TimedGiftMgr::kCounterEntryId, data));
        EXPECT_EQ(Mgr()->GetCounterSlot()->active, c.active);
        // A day limit of 0 from a start already past: no longer counting.
        EXPECT_FALSE(Mgr()->GetCounterSlot()->counting);
    }
    // The last case left the slot inactive, so it is switched on by hand; otherwise an unchanged
    // slot and a cleared one would look the same.
    Mgr()->GetCounterSlot()->active = true;
    Mgr()->OnCounterEntry(false, nullptr);
    EXPECT_TRUE(Mgr()->GetCounterSlot()->active) << "a failed answer changes nothing";
}
