// The activity and achievement managers as the game's start wires them: 15/10 resets the
// territory map only for 47 to 51, the territory map's timer follows the claimed territory, the
// scene arrival (2/2) runs the achievements' first-entry queries once until their reset, and the
// reached row and activity 1's accepted use play their sounds; the gain pushes' gainer is the
// party's first slot once the player is in a party.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/framework/TextUtil.h"
#include "game/features/achievements/AchievementHandlers.h"
#include "game/features/achievements/AchievementMgr.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityHandlers.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/PrizeTrackActivity.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/scene/SceneHandlers.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/territory/TerritoryMgr.h"
#include "game/world/startup/ActivityWiring.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The wired sink is a lambda without captures, so it reaches this list through a function-local
// static. The list outlives each test, which is why the fixture's constructor clears it.
std::vector<std::string>& WiredQueries()
{
    static std::vector<std::string> queries;
    return queries;
}

// Copies the ids out in play order. The returned list therefore stays usable after a test destroys
// the audio manager to start counting again.
std::vector<int32_t> PlayedSounds()
{
    std::vector<int32_t> ids;
    GameAudioMgr* audio = GameAudioMgr::get_Instance();
    for (int32_t i = 0; i < audio->GetSoundCount(); ++i)
        ids.push_back(audio->GetSound(i).id);
    return ids;
}

class ActivityWiringTest : public ApiTest
{
protected:
    // The order matters. Managers left by an earlier test go first, and the view and hooks are
    // saved before the wiring is installed; read later, they could already be the wiring's own and
    // the destructor would put those back.
    ActivityWiringTest()
    {
        DestroyManagers();
        WiredQueries().clear();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t, System::String*) {});
        AchievementMgr::SetReportSink([](uint16_t) {});
        // Each query is recorded as "type:target", so type 1 with target 63 becomes "1:63". Both
        // numbers pass through std::to_string, which prints the uint8_t target as a number and not
        // as a character.
        AchievementMgr::SetQuerySink([](int32_t type, uint8_t target) {
            WiredQueries().push_back(std::to_string(type) + ":" + std::to_string(target));
        });
        savedView = Window88Mgr::GetView();
        savedHooks = PrizeTrackActivity::GetHooks();
        InstallActivityWiring();
    }
    // Everything set here is static and would outlast the fixture, so each setter is undone by
    // hand. The wiring goes before the managers, so they are destroyed with no listener attached.
    // The body runs before the members are destroyed, so the text source is unhooked while `texts`
    // still exists.
    ~ActivityWiringTest() override
    {
        Window88Mgr::SetView(savedView);
        PrizeTrackActivity::SetHooks(savedHooks);
        ActivityMgr::SetResetListener(nullptr);
        ActivityMgr::SetTerritoryIdSource(nullptr);
        ActivityMgr::SetTerritoryValueSource(nullptr);
        ActivityMgr::SetPartyLeaderSource(nullptr);
        SceneHandlers::SetArrivalListener(nullptr);
        SceneHandlers::SetEntryListener(nullptr);
        SceneHandlers::SetEntryStarter(nullptr);
        AchievementMgr::SetSoundPlayer(nullptr);
        AchievementMgr::SetReportSink(nullptr);
        AchievementMgr::SetQuerySink(nullptr);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        DestroyManagers();
    }
    // Called at both ends of a test, so that each one starts from managers made on demand and
    // leaves none behind. A manager newly used by these tests belongs in this list too, or its
    // state carries over into the next test.
    static void DestroyManagers()
    {
        AchievementMgr::DestroyInstance();
        ActivityMgr::DestroyInstance();
        TimedActivityMgr::DestroyInstance();
        TimedEffectMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        TerritoryMgr::DestroyInstance();
        PartyMgr::DestroyInstance();
        SceneMgr::DestroyInstance();
        GameAudioMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    // Achievement rows (id, kind, value1, value2, reached flag) and a fresh manager over them.
    static AchievementMgr* LoadRows(const std::vector<std::vector<uint32_t>>& rows)
    {
        // Each inner vector must hold five values, because they are read by index without a bounds
        // check. The id and the reached flag are cut to 16 bits and the kind to 8.
        auto* array = System::ArrayOf<AchievementRow>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
        {
            AchievementRow& row = array->At(static_cast<int32_t>(i));
            row.id = static_cast<uint16_t>(rows[i][0]);
            row.kind = static_cast<uint8_t>(rows[i][1]);
            row.value1 = rows[i][2];
            row.value2 = rows[i][3];
            row.reachedFlag = static_cast<uint16_t>(rows[i][4]);
            row.mode = 1;
            row.category = 1;
        }
        // The rows are stored before the manager is replaced, so that the new one is made with the
        // table already filled. A manager pointer obtained before this call is invalid afterwards.
        ActivityTables::get_Instance()->StoreAchievementRows(array);
        AchievementMgr::DestroyInstance();
        return AchievementMgr::get_Instance();
    }

    EchoTextSource texts{"#"};
    Window88View savedView{};
    PrizeTrackHooks savedHooks{};
};
} // namespace

TEST_F(ActivityWiringTest, TheTerritoryMapFollowsTheTerritoryManager)
{
    TerritoryMgr* territory = TerritoryMgr::get_Instance();
    // 15/10 resets the claimed territory for 47 to 51 only.
    const struct
    {
        // The values sit on both sides of each bound: 46 and 52 lie just outside, 47 and 51 are
        // the bounds themselves, and 49 lies between them.
        uint16_t value;
        bool resets;
    } cases[] = {{46, false}, {47, true}, {49, true}, {51, true}, {52, false}, {0, false}};
    for (const auto& c : cases)
    {
        // Claimed again on every pass, since a resetting case leaves 0 behind. Without this, 52
        // would find the 0 left by 51 and fail its expected 9.
        territory->SetClaimedId(9);
        Packet packet = HandlerPacket(15, 10, FrameWriter().PutUInt16(c.value).Body());
        ActivityHandlers::OnHudEntry(packet);
        EXPECT_EQ(territory->GetClaimedId(), c.resets ? 0 : 9) << c.value;
    }
    // On the territory map the timer is the claimed territory's activity.
    territory->SetClaimedId(9);
    MapSceneRow row{};
    row.id = 23;
    SceneMgr::get_Instance()->SetMapTypeRecord(row);
    ActivityMgr* activities = ActivityMgr::get_Instance();
    EXPECT_EQ(activities->GetSceneTimeLeft().GetTicks(), 0);
    // An assertion and not an expectation, because the next line dereferences the result. The test
    // adds no entry 9 itself; the id comes from the claim made above.
    ASSERT_NE(activities->GetCurrent(), nullptr);
    EXPECT_EQ(activities->GetCurrent()->GetId(), 9);
    EXPECT_NE(activities->FindEntry(9), nullptr);
    // Window 106's values on that map carry the claimed detail id (none claimed here: 0).
    System::ArrayOf<int32_t>* values = ActivityMgr::MapRewardValues();
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->GetLength(), 2);
    EXPECT_EQ(values->At(0), 1);
    EXPECT_EQ(values->At(1), 0);
}

TEST_F(ActivityWiringTest, TheArrivalRunsTheFirstEntryQueriesOnceUntilTheReset)
{
    // In these kind-16 rows value1 is the query's type and value2 its target, so row 1 gives
    // "1:63" and row 2 gives "2:64".
    AchievementMgr* mgr = LoadRows({{1, 16, 1, 63, 0}, {2, 16, 2, 64, 0}});
    Packet arrived = HandlerPacket(2, 2, {});
    SceneHandlers::OnArrived(arrived);
    SceneHandlers::OnArrived(arrived);
    // Two arrivals have been handled, yet each row appears once: the second arrival added nothing.
    EXPECT_EQ(WiredQueries(), (std::vector<std::string>{"1:63", "2:64"}));
    EXPECT_FALSE(SceneMgr::get_Instance()->IsSceneChanging());
    mgr->ResetState();
    SceneHandlers::OnArrived(arrived);
    // The list is not cleared in between, so the count is the two queries from before the reset
    // plus two from after it.
    EXPECT_EQ(WiredQueries().size(), 4u);
}

TEST_F(ActivityWiringTest, AReachedRowAndActivityOnesUsePlayTheirSounds)
{
    // Row 1 is the one that can sound: its kind is 3 and its reached flag is 801, which is set
    // below. Row 2 differs by its kind 15.
    LoadRows({{1, 3, 1, 0, 801}, {2, 15, 1, 0, 0}});
    PlayerDataMgr::get_Instance()->SetFlag(801, true);
    // A reached row plays 1031; a kind-15 row, an absent row and a refusal play nothing.
    for (const std::vector<uint8_t>& body : {std::vector<uint8_t>{0, 2, 0}, std::vector<uint8_t>{0, 9, 0},
                                              std::vector<uint8_t>{1, 1, 0}, std::vector<uint8_t>{0, 1, 0}})
    {
        Packet packet = HandlerPacket(4, 14, body);
        AchievementHandlers::OnReached(packet);
    }
    // The body that plays comes last in the loop. Comparing the whole list shows both that it
    // played and that the three bodies before it added nothing.
    EXPECT_EQ(PlayedSounds(), (std::vector<int32_t>{AchievementMgr::kReachedSound}));
    // An accepted use of activity 1 plays 1019; another value or a refusal nothing.
    GameAudioMgr::DestroyInstance();
    // The audio manager was destroyed just above, so the 1031 from the first half is not counted
    // here. Only the last body plays; each of the other two differs from it in a single byte.
    for (const std::vector<uint8_t>& body : {std::vector<uint8_t>{1, 2, 0}, std::vector<uint8_t>{3, 1, 0},
                                              std::vector<uint8_t>{1, 1, 0}})
    {
        Packet packet = HandlerPacket(15, 3, body);
        ActivityHandlers::OnUseResult(packet);
    }
    EXPECT_EQ(PlayedSounds(), (std::vector<int32_t>{ActivityMgr::kUsedSound}));
    const PlayedSound sound = GameAudioMgr::get_Instance()->GetSound(0);
    EXPECT_FALSE(sound.loop);
    EXPECT_FLOAT_EQ(sound.volume, 1.0f);
}

TEST_F(ActivityWiringTest, TheGainersIdIsThePartysFirstSlotOnlyInAParty)
{
    // Asked before the test makes the party manager, and again below with an empty one. Both give
    // 0, so a caller gets 0 for "no party" in either state.
    EXPECT_EQ(ActivityMgr::GetPartyLeaderId(), 0u);
    PartyMgr* party = PartyMgr::get_Instance();
    EXPECT_EQ(ActivityMgr::GetPartyLeaderId(), 0u);
    PartyMemberRecord first{};
    first.playerId = 7100;
    first.slotIndex = 0;
    party->SetMember(first, false);
    EXPECT_EQ(ActivityMgr::GetPartyLeaderId(), 7100u);
}

TEST_F(ActivityWiringTest, ASceneEntryStoresItsPositionAndEmptiesTheEventLines)
{
    // Replaces the starter with one that does nothing, so the entry is handled without its routine
    // being run. It is set after the fixture's wiring, which would otherwise have the last word.
    SceneHandlers::SetEntryStarter([](SceneEnterRoutine*) {});
    TerritoryMgr::get_Instance()->OnProgress(1, 2, System::String::NewUtf8("Holder"));
    // The progress text must be filled first, or the later check that the entry emptied it would
    // pass without proving anything.
    ASSERT_NE(System::String::ToUtf8(TerritoryMgr::get_Instance()->GetHudProgressText()), "");
    // The fields are written in the order they are read: after the 16-bit 7 come x as 12.5 and z
    // as -3. Both are exact in a float, so the checks below can compare with ==.
    const auto body = FrameWriter().PutUInt16(7).PutSingle(12.5f).PutSingle(-3.0f).PutByte(1).PutUInt32(0)
        .PutByte(0).PutUInt16(0).PutBool(false).PutText(u"").Body();
    Packet entered = HandlerPacket(2, 1, body);
    SceneHandlers::OnEnter(entered);
    EXPECT_EQ(TimedActivityMgr::get_Instance()->GetStoredX(), 12.5f);
    EXPECT_EQ(TimedActivityMgr::get_Instance()->GetStoredZ(), -3.0f);
    EXPECT_EQ(System::String::ToUtf8(TerritoryMgr::get_Instance()->GetHudProgressText()), "");
    EXPECT_EQ(System::String::ToUtf8(TerritoryMgr::get_Instance()->GetHudStatusText()), "");
    // A body cut short enters nothing and leaves the position.
    Packet cut = HandlerPacket(2, 1, FrameWriter().PutUInt16(7).PutSingle(1.0f).Body());
    SceneHandlers::OnEnter(cut);
    // The cut body carries x as 1.0, so a stored x still at 12.5 shows that the fields read before
    // the cut were not applied.
    EXPECT_EQ(TimedActivityMgr::get_Instance()->GetStoredX(), 12.5f);
}

TEST_F(ActivityWiringTest, TheArrivalChecksTheTimedEffectsEnds)
{
    // Static so that the lambda can count without a capture.
    static int32_t s_Refreshes = 0;
    const TimedEffectMgr::HudRefresher saved = TimedEffectMgr::SetHudRefresher([] { ++s_Refreshes; });
    // One effect that runs until far beyond the server's clock.
    Packet effects = HandlerPacket(4, 116, FrameWriter().PutByte(1).PutByte(2).PutUInt16(0).PutDouble(80000.0).Body());
    TimedEffectMgr::OnEffectsMessage(effects);
    // Cleared after the effects message, so that a refresh caused by the message itself is not
    // counted and the 1 below belongs to the arrival alone.
    s_Refreshes = 0;
    Packet arrived = HandlerPacket(2, 2, {});
    SceneHandlers::OnArrived(arrived);
    TimedEffectMgr::SetHudRefresher(saved);
    EXPECT_EQ(s_Refreshes, 1);
}
