// The tier groups: one group per type 4 to 7 with its fixed indices, the first row of a tier
// kept, and the tier rules over the player's marks, level and use counters (entering a tier
// needs the previous one done, else text 230195).
#include "game/data/DataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/activities/ActivityHandlers.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "game/world/startup/ActivityWiring.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRow.h"
#include "game/framework/TextUtil.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/progress/TierGroupMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_TierTips;

void RecordTierTip(int32_t style, System::String* text)
{
    s_TierTips.push_back(std::to_string(style) + " " + (text != nullptr ? text->ToUtf8() : std::string()));
}

TierRecord Tier(uint8_t type, uint8_t tier, uint16_t requiredLevel, uint16_t openMark, uint16_t doneMark)
{
    TierRecord record{};
    record.tierType = type;
    record.tierNo = tier;
    record.tierNameTextId = 500 + tier;
    record.tierDescTextId = 600 + tier;
    record.requiredLevel = requiredLevel;
    record.openMark = openMark;
    record.doneMark = doneMark;
    return record;
}

class TierGroupMgrTest : public ApiTest
{
protected:
    TierGroupMgrTest()
    {
        // The groups' schedule entries are server-timed activities: their answers wait for the
        // server.
        ActivityMgr::DestroyInstance();
        auto* defs = System::ArrayOf<ActivityDef>::New(TierGroupMgr::kGroupCount);
        const uint16_t ids[] = {28, 29, 30, 53};
        for (int32_t i = 0; i < TierGroupMgr::kGroupCount; ++i)
        {
            defs->At(i).Init(0);
            defs->At(i).key = static_cast<uint8_t>(40 + i);
            defs->At(i).id = ids[i];
            defs->At(i).serverTimed = 1;
        }
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        TierGroupMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        s_TierTips.clear();
        previousSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        previousTip = TextUtil::GetTipHandler();
        TextUtil::SetTipHandler(&RecordTierTip);
    }
    ~TierGroupMgrTest() override
    {
        TextUtil::SetTipHandler(previousTip);
        TextUtil::SetTextSource(previousSource);
        TierGroupMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        ActivityMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
    }
    static void SetLevel(uint16_t level)
    {
        PlayerRow row{};
        row.dataId = 1;
        row.valueA = level;
        PlayerDataMgr::get_Instance()->StoreUnit(0, row);
    }
    // The player's marks (the second flag array, counted from 1).
    static void SetMarks(const std::vector<int32_t>& marks)
    {
        auto* bytes = System::ArrayOf<uint8_t>::New(8);
        for (int32_t mark : marks)
            bytes->At((mark - 1) / 8) |= static_cast<uint8_t>(1u << ((mark - 1) % 8));
        PlayerDataMgr::get_Instance()->SetFlagSet2(bytes);
    }

    EchoTextSource texts{"t"};
    TextSource* previousSource = nullptr;
    TextUtil::TipHandler previousTip = nullptr;
};
} // namespace

TEST_F(TierGroupMgrTest, EachTypeHasItsGroupAndTheFirstRowOfATierStays)
{
    TierGroupMgr* mgr = TierGroupMgr::get_Instance();
    struct Case
    {
        int32_t type;
        int32_t valueIndex;
        uint16_t scheduleId;
        int32_t progressKind;
    };
    for (const Case& c : {Case{4, 8, 28, 1}, Case{5, 9, 29, 1}, Case{6, 10, 30, 1}, Case{7, 12, 53, 2}})
    {
        TierGroup* group = mgr->GetGroup(c.type);
        ASSERT_NE(group, nullptr) << c.type;
        EXPECT_EQ(group->GetValueStoreIndex(), c.valueIndex) << c.type;
        EXPECT_EQ(group->GetScheduleEntryId(), c.scheduleId) << c.type;
        EXPECT_EQ(group->GetProgressKind(), c.progressKind) << c.type;
        EXPECT_FALSE(group->IsOpenNow()) << "closed until its schedule arrives";
        EXPECT_EQ(System::String::ToUtf8(group->GetScheduleText()), "");
        EXPECT_EQ(System::String::ToUtf8(group->GetName()), "") << "no tier 1";
        EXPECT_EQ(group->GetRemainingUses(), 0);
    }
    EXPECT_EQ(mgr->GetGroup(3), nullptr);
    EXPECT_EQ(mgr->GetGroup(8), nullptr);

    TierRecord second = Tier(5, 1, 0, 0, 0);
    second.tierNameTextId = 999;
    mgr->AddRecord(Tier(5, 1, 0, 0, 0));
    mgr->AddRecord(second);
    mgr->AddRecord(Tier(8, 1, 0, 0, 0));
    TierGroup* group = mgr->GetGroup(5);
    EXPECT_EQ(System::String::ToUtf8(group->GetName()), "t501") << "the first row of tier 1 stays";
    EXPECT_EQ(System::String::ToUtf8(group->GetDescription()), "t601");
    EXPECT_EQ(System::String::ToUtf8(mgr->GetGroup(4)->GetName()), "") << "other groups untouched";
}

// Tiers 1 (level 10, done mark 5), 2 (level 20, open mark 7, done mark 6) and 3 (level 30, no
// done mark) of type 4.
TEST_F(TierGroupMgrTest, TierRulesFollowThePlayersMarksAndLevel)
{
    TierGroupMgr* mgr = TierGroupMgr::get_Instance();
    mgr->AddRecord(Tier(4, 1, 10, 0, 5));
    mgr->AddRecord(Tier(4, 2, 20, 7, 6));
    mgr->AddRecord(Tier(4, 3, 30, 0, 0));
    TierGroup* group = mgr->GetGroup(4);
    SetLevel(25);

    struct Case
    {
        std::vector<int32_t> marks;
        int32_t tier;
        bool enter;
    };
    const Case cases[] = {
        {{}, 1, true},     {{}, 2, false},    {{5}, 2, true}, {{5}, 3, false}, {{6}, 3, true},
        {{5, 6}, 4, false}, {{}, 5, true}, // tier 4 is missing: nothing to have done
    };
    for (const Case& c : cases)
    {
        s_TierTips.clear();
        SetMarks(c.marks);
        EXPECT_EQ(group->CanEnter(c.tier), c.enter) << c.tier;
        EXPECT_EQ(s_TierTips, c.enter ? std::vector<std::string>{} : std::vector<std::string>{"7 t230195"}) << c.tier;
    }

    SetMarks({5});
    EXPECT_TRUE(group->IsDone(1));
    EXPECT_FALSE(group->IsDone(2));
    EXPECT_FALSE(group->IsDone(9));
    EXPECT_TRUE(group->IsOpen(1)) << "no open mark";
    EXPECT_FALSE(group->IsOpen(2));
    EXPECT_TRUE(group->IsOpen(9)) << "a missing tier";
    SetMarks({7});
    EXPECT_TRUE(group->IsOpen(2));

    EXPECT_EQ(group->GetRequiredLevel(2), 20);
    EXPECT_EQ(group->GetRequiredLevel(9), 0);
    EXPECT_TRUE(group->IsWithinLevel(1)) << "tier 2 needs 20, the player has 25";
    EXPECT_FALSE(group->IsWithinLevel(2)) << "tier 3 needs 30";
    EXPECT_TRUE(group->IsWithinLevel(3)) << "the last tier";
    SetLevel(20);
    EXPECT_FALSE(group->IsWithinLevel(1)) << "the level must be above the next tier's";
}

// Tier 1's use limit less the player's low-nibble counter of its index, kept to 8 bits.
TEST_F(TierGroupMgrTest, RemainingUsesAreTheLimitLessTheCounter)
{
    TierRecord first = Tier(6, 1, 0, 0, 0);
    first.useLimit = 5;
    first.counterIndex = 3;
    TierGroupMgr::get_Instance()->AddRecord(first);
    TierGroup* group = TierGroupMgr::get_Instance()->GetGroup(6);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    struct Case
    {
        uint8_t counterByte;
        uint8_t remaining;
    };
    for (const Case& c : {Case{0x00, 5}, Case{0xF2, 3}, Case{0x07, 254}})
    {
        player->SetNibbleByte(2, c.counterByte);
        EXPECT_EQ(group->GetRemainingUses(), c.remaining) << int(c.counterByte);
    }
}

// A schedule opens the group while it is always open or its window holds the server's now; a
// failed one closes it; a weekly schedule names its days (0 skipped) in text 21423.
TEST_F(TierGroupMgrTest, SchedulesOpenTheGroupAndNameTheirDays)
{
    texts.Set(TierGroup::kScheduleDaysText, "days: {0}");
    DataMgr* data = DataMgr::get_Instance();
    data->SetServerTime(45000.5);
    data->UpdateServerTime();
    const System::DateTime now = data->GetServerNow();
    const int64_t hour = System::TimeSpan::kTicksPerDay / 24;
    auto* days = System::ArrayOf<uint8_t>::New(3);
    days->At(0) = 1;
    days->At(1) = 3;
    days->At(2) = 0;
    struct Case
    {
        const char* what;
        bool ok;
        int32_t alwaysOpen;
        int64_t startHours;
        int64_t endHours;
        int32_t kind;
        bool open;
        const char* text;
    };
    const Case cases[] = {
        {"always open, weekly", true, 0, -3, -2, 1, true, "days: t21416, t21418"},
        {"not always open, outside the window", true, 5, 1, 2, 2, false, ""},
        {"inside the window", true, 5, -1, 1, 1, true, "days: t21416, t21418"},
        {"ending now", true, 5, -1, 0, 2, false, ""},
        {"failed", false, 0, -1, 1, 1, false, ""},
    };
    for (const Case& c : cases)
    {
        TierGroupMgr::DestroyInstance();
        TierGroup* group = TierGroupMgr::get_Instance()->GetGroup(5);
        group->OnSchedule(c.ok, TierSchedule{c.alwaysOpen, now.AddTicks(c.startHours * hour), now.AddTicks(c.endHours * hour),
                                             c.kind, days});
        EXPECT_EQ(group->IsOpenNow(), c.open) << c.what;
        EXPECT_EQ(System::String::ToUtf8(group->GetScheduleText()), c.text) << c.what;
    }

    // An open group stays open on a later answer outside its window; a failed answer closes it.
    TierGroup* group = TierGroupMgr::get_Instance()->GetGroup(4);
    group->OnSchedule(true, TierSchedule{0, now, now, 2, nullptr});
    group->OnSchedule(true, TierSchedule{5, now.AddTicks(hour), now.AddTicks(2 * hour), 2, nullptr});
    EXPECT_TRUE(group->IsOpenNow());
    group->OnSchedule(false, TierSchedule{});
    EXPECT_FALSE(group->IsOpenNow());
}

// The end time is the server's double at the group's value-store index; a value no date holds
// reads as the zero date.
TEST_F(TierGroupMgrTest, TheEndTimeIsTheServersValueAtTheGroupsIndex)
{
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();
    vars->SetDoubleVar(12, 45000.5);
    vars->SetDoubleVar(8, 1.0e12);
    TierGroupMgr* mgr = TierGroupMgr::get_Instance();
    EXPECT_EQ(mgr->GetGroup(7)->GetEndTime(), System::DateTime::FromOADate(45000.5));
    EXPECT_EQ(mgr->GetGroup(4)->GetEndTime(), System::DateTime{});
}

// At its creation the manager asks for the four schedule entries (15/2 each, through the
// start-up's request over the activity cache) and the four end times (one 4/130); an entry's
// record opens its group within its times, an unavailable entry closes it, and an entry without
// a timed definition opens its group at once.
TEST_F(TierGroupMgrTest, TheManagerAsksForTheSchedulesAndEndTimesAndTheirAnswersOpenTheGroups)
{
    InstallActivityWiring();
    LoopbackGameServer server;
    NetClient::Init();
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    DataMgr* data = DataMgr::get_Instance();
    data->SetServerTime(45000.5);
    data->UpdateServerTime();
    const double now = data->GetServerNow().ToOADate();
    TierGroupMgr* mgr = TierGroupMgr::get_Instance();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "15/2: 28 0");
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "15/2: 29 0");
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "15/2: 30 0");
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "15/2: 53 0");
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "4/130: 4 8 9 10 12");
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "none");

    Packet records = HandlerPacket(15, 1, LoopbackGameWorld::ActivityListBody({{28, 40, 0, now - 0.1, now + 0.1},
                                                                             {30, 42, 0, now + 0.1, now + 0.2}}));
    ActivityHandlers::OnEntryList(records);
    ActivityMgr::get_Instance()->OnEntryUnavailable(29);
    EXPECT_TRUE(mgr->GetGroup(4)->IsOpenNow()) << "now lies within its times";
    EXPECT_FALSE(mgr->GetGroup(5)->IsOpenNow()) << "unavailable";
    EXPECT_FALSE(mgr->GetGroup(6)->IsOpenNow()) << "not begun";
    EXPECT_FALSE(mgr->GetGroup(7)->IsOpenNow()) << "no answer yet";

    // Asked again (the tier window opens): the cached entries answer at once; an entry whose
    // definition is not timed opens its group without asking.
    ActivityTables::get_Instance()->StoreActivityDefs(nullptr);
    ActivityMgr::DestroyInstance();
    mgr->RequestSchedules();
    EXPECT_TRUE(mgr->GetGroup(7)->IsOpenNow());
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "none");
    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
    TierGroup::SetScheduleRequest(nullptr);
}
