// The logout reset as the game's start-up lays it out: the feature managers take their places in
// the reset's fixed order, and running the steps leaves each of them as a new one.
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CollectionTables.h"
#include "game/features/achievements/AchievementMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/session/SessionResetList.h"
#include "game/features/trackers/TrackedRecord.h"
#include "game/features/trackers/TrackerMgr.h"
#include "game/features/upgrade/CharacterNodeMgr.h"
#include "platform/runtime/New.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace
{
int32_t PositionOf(const std::string& name)
{
    int32_t count = 0;
    const SessionResetStep* steps = GetSessionResetSteps(count);
    for (int32_t i = 0; i < count; ++i)
    {
        if (name == steps[i].name)
            return i;
    }
    return -1;
}

void RunStep(const std::string& name)
{
    int32_t count = 0;
    const SessionResetStep* steps = GetSessionResetSteps(count);
    for (int32_t i = 0; i < count; ++i)
    {
        if (name == steps[i].name)
            steps[i].run();
    }
}
} // namespace

TEST(SessionResetStepsTest, TheFeatureManagersTakeTheirPlacesInTheResetOrder)
{
    // Each pair: the step that must come first, then the one after it.
    const char* const order[][2] = {
        {"UIMgr::ReturnToMainScreen", "GameAudioMgr title music"},
        {"GameAudioMgr title music", "PlayerDataMgr"},
        {"SceneMgr", "MessageBoxMgr::ClearAll"},
        {"MessageBoxMgr::ClearAll", "FeatureStateMgr"},
        {"BattleMgr", "PartyMgr::Reset"},
        {"PartyMgr::Reset", "RefillCounterMgr::Reset"},
        {"StepChainMgr::Reset", "ActivityMgr::Clear"},
        {"ActivityMgr::Clear", "RequestWaitMgr::ClearAll"},
    };
    for (const auto& pair : order)
    {
        const int32_t first = PositionOf(pair[0]);
        const int32_t second = PositionOf(pair[1]);
        ASSERT_GE(first, 0) << pair[0];
        ASSERT_GE(second, 0) << pair[1];
        EXPECT_LT(first, second) << pair[0] << " before " << pair[1];
    }
    int32_t count = 0;
    const SessionResetStep* steps = GetSessionResetSteps(count);
    EXPECT_STREQ(steps[count - 1].name, "RequestWaitMgr::ClearAll") << "the waits stay last";
}

// The whole list as the game's start leaves it, the session's steps and each feature's: every
// step at its number, steps of one number in the order the features add them.
TEST(SessionResetStepsTest, TheWholeResetRunsInItsFixedOrder)
{
    const char* const expected[] = {
        "AccountStore quick-start flag",
        "SessionMgr::SendLogout",
        "CoroutineMgr::StopAll",
        "UIMgr::ReturnToMainScreen",
        "GameAudioMgr title music",
        "PlayerDataMgr",
        "TrackerMgr::ResetSlots",
        "PlayerVarMgr::Reset",
        "PaidActionMgr",
        "SceneMgr",
        "MessageBoxMgr::ClearAll",
        "FeatureStateMgr",
        "BattleMgr",
        "PartyMgr::Reset",
        "RefillCounterMgr::Reset",
        "TimedRewardMgr::Reset",
        "TimedActivityMgr::Reset",
        "BagMgr::Clear",
        "Shop managers",
        "MarketMgr::ClearOwnListings and ClearResults",
        "GuideMgr::EndGuide",
        "NoticeQueueMgr::Reset",
        "SlotBoardMgr::Reset",
        "ChatMgr::Reset",
        "CharacterSlotMgr::Reset",
        "GuildMgr and LegionRankingMgr::Clear",
        "StepChainMgr::Reset",
        "ActivityMgr::Clear",
        "TapEventMgr::Clear and Window86QueueMgr::Reset",
        "AchievementMgr::ResetState",
        "TimedEffectMgr::Reset",
        "CharacterNodeMgr::Reset",
        "Window88Mgr::Reset",
        "TaskMgr::Reset",
        "TaskGridMgr::Reset",
        "ContactMgr::Reset",
        "CollectionMgr::Reset",
        "RequestWaitMgr::ClearAll",
    };
    int32_t count = 0;
    const SessionResetStep* steps = GetSessionResetSteps(count);
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i)
        names.emplace_back(steps[i].name);
    EXPECT_EQ(names, std::vector<std::string>(std::begin(expected), std::end(expected)));
}

TEST(SessionResetStepsTest, TheStepsBringTheTitleMusicBackAndEmptyThePartyAndTheEntries)
{
    GameAudioMgr* audio = GameAudioMgr::get_Instance();
    AccountStore::get_Instance()->SetFlag(GameAudioMgr::kMusicFlag, true);
    audio->Play(7, false, 1.0f);
    const int32_t starts = audio->GetMusicStarts();
    RunStep("GameAudioMgr title music");
    EXPECT_EQ(audio->GetMusicId(), 1);
    EXPECT_EQ(audio->GetMusicStarts(), starts + 1);

    PartyMgr* party = PartyMgr::get_Instance();
    party->SetMemberId(0, 7101);
    RunStep("PartyMgr::Reset");
    EXPECT_EQ(party->CountMembers(), 0);

    ActivityMgr* activities = ActivityMgr::get_Instance();
    activities->UpsertRank(3, 50, nullptr);
    ASSERT_EQ(activities->GetRankCount(), 1);
    RunStep("ActivityMgr::Clear");
    EXPECT_EQ(activities->GetRankCount(), 0);
    EXPECT_EQ(activities->GetEntryCount(), 0);
    EXPECT_EQ(activities->GetCurrent(), nullptr);
    EXPECT_FALSE(activities->IsUsePending());
}

// The tracker slots go with the player's data: each emptied, its number kept.
TEST(SessionResetStepsTest, TheStepsEmptyTheTrackerSlots)
{
    TrackerMgr* trackers = TrackerMgr::get_Instance();
    for (int32_t n = 1; n <= TrackerMgr::kSlotCount; ++n)
    {
        trackers->GetSlot(n)->TrackedRecord = Runtime::New<TrackedRecord>();
        trackers->GetSlot(n)->StepIndex = 2;
    }
    RunStep("TrackerMgr::ResetSlots");
    for (int32_t n = 1; n <= TrackerMgr::kSlotCount; ++n)
    {
        EXPECT_TRUE(trackers->GetSlot(n)->IsEmpty()) << n;
        EXPECT_EQ(trackers->GetSlot(n)->StepIndex, 0);
        EXPECT_EQ(trackers->GetSlot(n)->SlotNo, n);
    }
}

// The inspected character's pending keys go with the account; its queued upgrades stay.
TEST(SessionResetStepsTest, TheStepsForgetTheCharacterNodesPendingKeys)
{
    CharacterNodeMgr::DestroyInstance();
    CharacterNodeMgr* nodes = CharacterNodeMgr::get_Instance();
    nodes->AddPending(77, 1, UnitStats{});
    RunStep("CharacterNodeMgr::Reset");
    EXPECT_FALSE(nodes->RemovePendingKey(77));
    EXPECT_EQ(nodes->GetPendingCount(), 1);
    CharacterNodeMgr::DestroyInstance();
}

// The achievements' progress state goes with the account; the manager stays.
TEST(SessionResetStepsTest, TheStepsForgetTheAchievementState)
{
    AchievementMgr* achievements = AchievementMgr::get_Instance();
    achievements->SetEquippedTitle(31);
    RunStep("AchievementMgr::ResetState");
    EXPECT_EQ(AchievementMgr::get_Instance(), achievements);
    EXPECT_EQ(achievements->GetEquippedTitle(), 0);
}

// The members' experience is kept outside the collection's manager: the step clears it and the
// loaded mark, so the next player's collection is built afresh.
TEST(SessionResetStepsTest, TheStepsForgetTheCollectionsExperience)
{
    auto* entries = System::ArrayOf<CollectionEntryRecord>::New(1);
    entries->At(0) = CollectionEntryRecord{};
    entries->At(0).id = 5;
    CollectionTables::get_Instance()->StoreEntries(entries);
    CollectionMgr::SetExperience(5, 40);
    ASSERT_EQ(CollectionMgr::GetExperience(5), 40);

    RunStep("CollectionMgr::Reset");
    EXPECT_EQ(CollectionMgr::GetExperience(5), 0);
    EXPECT_FALSE(CollectionMgr::get_Instance()->IsLoaded());
    CollectionMgr::DestroyInstance();
    CollectionTables::DestroyInstance();
}
