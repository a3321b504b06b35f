// One stage road through the client's dispatch on the loopback game server: window 42 opens a
// section, a tap on its stage opens window 45 with its eight arguments, the challenge sends 5/1
// with the stage id; the server starts the battle as a stage-chain battle (5/1 mode 13), its fight
// ends won and the server sends the group-19 rewards (3/100 kind 2), which open window 34 with two stars;
// with option 14 the countdown texts follow one second apart and the chain's next stage (5/11)
// is requested.
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/Group5Handlers.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/ui/Group19Mgr.h"
#include "game/world/startup/GrantHandlers.h"
#include "tests/game/features/battleresult/BattleResultWindowFixture.h"
#include "tests/game/features/challenges/StageWindowsFixture.h"
#include "tools/frames/FrameWriter.h"

#include <cstdio>
#include <functional>

namespace
{
// The stars window 34 places (effect 65) at their offsets; the result effect is there at once.
std::vector<std::string> g_RoadStars;
System::Object* PlayRoadEffect(int32_t, uint16_t id, bool, NuvraEngine::Transform*, NuvraEngine::Vector3 offset)
{
    if (id == 65)
    {
        char text[48];
        std::snprintf(text, sizeof text, "%g,%g,%g", offset.x, offset.y, offset.z);
        g_RoadStars.push_back(text);
    }
    return System::String::NewUtf8("fx");
}
void StopRoadEffect(System::Object*) {}
bool RoadEffectReady(System::Object*)
{
    return true;
}

class StageRoadTest : public StageWindowsTest
{
protected:
    StageRoadTest()
    {
        result = MakeBattleResultWindow([this](const char* name, GameObject* parent) { return NewObject(name, parent); });
        EXPECT_TRUE(ui->RegisterWindow(BattleResultMgr::kWindowId, result));
        texts.Set(BattleResultWindow::kCountdownText, "in {0}");
        BattleResultWindow::SetEffectHooks({&PlayRoadEffect, &StopRoadEffect, &RoadEffectReady});
        battle = BattleMgr::Attach(NewObject("Battle"));
        BattleTurnMgr::Attach(NewObject("Turns"));
        Group5Handlers::Register();
        GrantHandlers::Register();
        // No world here: the scene kind changes place no camera.
        SceneMgr::SetWorldHooks({});
    }
    ~StageRoadTest() override
    {
        BattleResultWindow::SetEffectHooks({});
        g_RoadStars.clear();
        BattleTurnMgr::ResetStatics();
        BattleMgr::ResetStatics();
        Group19Mgr::ResetStatics();
        BattleResultMgr::DestroyInstance();
        EventChainMgr::DestroyInstance();
        DisplayOptions::DestroyInstance();
        SceneMgr::DestroyInstance();
        SceneMgr::SetWorldHooks(savedWorld);
    }
    // A frame from the server, pumped through the client's dispatch until `landed` holds.
    void Push(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body, const std::function<bool()>& landed)
    {
        ASSERT_TRUE(server.SendFrame(group, subtype, body));
        ASSERT_TRUE(NetTest::PumpUntil(landed));
    }

    const SceneWorldHooks savedWorld = SceneMgr::GetWorldHooks();
    BattleResultWindow* result = nullptr;
    BattleMgr* battle = nullptr;
};
} // namespace

TEST_F(StageRoadTest, ASectionsStageIsChallengedWonAndTheChainGoesOnAfterTheCountdown)
{
    // The player is in a group-19 event whose stage chain can go on, option 14 set, the repeat
    // button open (flag 806).
    StartStageChain();
    ASSERT_EQ(NextSent(), "4/106: 05 34 35 36 37 38");
    ASSERT_EQ(NextSent(), "5/11: 66 00 00 00");
    DisplayOptions::get_Instance()->SetOptionBits(1u << BattleResultWindow::kAutoContinueOption);
    PlayerDataMgr::get_Instance()->SetFlag(BattleResultWindow::kRepeatFlag, true);
    Group19Mgr* group19 = Group19Mgr::Attach(NewObject("Group19"));
    group19->SetStateWord(1);
    auto* results = System::ArrayOf<int32_t>::New(3);
    results->At(0) = 5;
    results->At(2) = 7;
    group19->SetResultValues(results);

    // Window 42 opens section 1; its first stage's tap opens window 45.
    PlayerDataMgr::get_Instance()->SetProgressBit(1, 3);
    ShowMapWithSectionOne();
    ASSERT_EQ(map->GetExpandedCell(), 1);
    ASSERT_EQ(map->GetStageCell(0).key, 101011u);
    Press(map->GetStageCell(0).stageButton);
    ASSERT_TRUE(ui->IsWindowVisible(StageDetailWindow::kWindowId));
    const NavEntry& shown = ui->GetCurrentEntry();
    EXPECT_EQ(shown.id, StageDetailWindow::kWindowId);
    ASSERT_NE(shown.args, nullptr);
    std::vector<int32_t> args;
    for (int32_t i = 0; i < shown.args->GetLength(); ++i)
        args.push_back(shown.args->At(i));
    EXPECT_EQ(args, (std::vector<int32_t>{101011, 2147483647, 0, 0, 0, 0, 0, 1})) << "no pending battle, stay flag 1";
    EXPECT_EQ(DetailText(StageDetailWindow::kNameTextName), "t500");

    // The challenge (a counter above its cost of 2, room in the bag): 5/1 with the stage id.
    GiveCounterAndBagRoom();
    detail->OnChallenge();
    EXPECT_EQ(NextSent(), "5/1: 93 8a 01 00");

    // The server starts it as a stage-chain battle; its fight ends won (as the 5/2 reply to the
    // client's end report ends it).
    FrameWriter start;
    start.PutByte(1).PutByte(0).PutByte(BattleResultWindow::kChainBattleMode).PutByte(0).PutByte(0);
    start.PutUInt16(0).PutByte(0).PutByte(0);
    Push(5, 1, start.Body(), [&] { return battle->GetBattleMode() == BattleResultWindow::kChainBattleMode; });
    battle->SetBattleResult(1);
    BattleTurnMgr::get_Instance()->Quit();
    EXPECT_EQ(battle->GetStageId(), 0) << "cleaned up";
    EXPECT_TRUE(battle->IsWon());
    EXPECT_FALSE(ui->IsWindowVisible(BattleResultMgr::kWindowId)) << "a chain battle's end opens no advice page";
    battle->SetRepeatAllowed(true);

    // The event's rewards open window 34: two of the group's first three results give two stars.
    FrameWriter rewards;
    rewards.PutByte(2).PutByte(1).PutUInt16(7).PutUInt32(5);
    Push(3, 100, rewards.Body(), [&] { return ui->IsWindowVisible(BattleResultMgr::kWindowId); });
    EXPECT_EQ(BattleResultMgr::get_Instance()->GetGrade(), 2);
    EXPECT_TRUE(result->victoryPanel->get_activeSelf());
    for (int32_t i = 0; i < 5; ++i)
        Frame(0.1);
    EXPECT_EQ(g_RoadStars, (std::vector<std::string>{"-28,135,1", "44,135,1"}));

    // Option 14: the countdown, one second apart, then the chain's next stage.
    std::vector<std::string> labels;
    for (int32_t i = 0; i < 4; ++i)
    {
        DG::Tweening::DOTween::ManualUpdate(i == 0 ? 0.01f : 1.0f);
        labels.push_back(TextOf(result->repeatLabel));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"in 3", "in 2", "in 1", "t161651"}));
    EXPECT_EQ(NextSent(), "5/11: 66 00 00 00");
}
