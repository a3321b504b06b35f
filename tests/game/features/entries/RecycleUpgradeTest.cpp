// Window 18's upgrade mode over unit rows and level records from the table writer, its requests
// read back at a loopback game server: the affordable passes and 4/5, one pass, the release 4/2,
// the automatic upgrade stepped frame by frame (its pacing, its end, and its stop when the window
// hides or the connection drops) and the fading flash of a tray slot.
// The result panel's effect: played once under its anchor, stopped at each reset, then replayed.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/UnitLevelCost.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/entries/LevelCostFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "platform/runtime/System/String.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RecycleUpgradeTest : public ApiTest
{
protected:
    RecycleUpgradeTest() : texts("t")
    {
        Reset();
        // The window's UI manager is this test's own: none is left behind for the next test.
        UIMgr::Attach(NewObject("UIMgr"));
        TextUtil::SetTextSource(&texts);
        // Level records 1..300, each costing 10 of amount A; amount B costs level x 1.
        LoadLevelCosts(300, 10, 0);
        EntryListMgr::get_Instance()->SetPerLevelPrice(1);
        window = NewObject("Window18")->AddComponent<RecycleWindow>();
        window->listMode = 1;
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~RecycleUpgradeTest() override
    {
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        for (void (*destroy)() : {&PlayerDataMgr::DestroyInstance, &EntryRuleTables::DestroyInstance,
                                  &PromptMgr::DestroyInstance, &EntryListMgr::DestroyInstance, &UIMgr::DestroyInstance})
            destroy();
    }
    // The main unit at mainLevel, units 1.. at the levels, both amounts.
    void StoreUnits(uint16_t mainLevel, const std::vector<uint16_t>& levels, uint32_t a, uint32_t b)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        PlayerRow main{};
        main.dataId = 1;
        main.valueA = mainLevel;
        player->StoreUnit(0, main);
        window->ClearSelection();
        for (size_t i = 0; i < levels.size(); ++i)
        {
            PlayerRow row{};
            row.dataId = static_cast<uint16_t>(20 + i);
            row.valueA = levels[i];
            player->StoreUnit(static_cast<int32_t>(i + 1), row);
            window->AddToSelection(static_cast<uint8_t>(i + 1));
        }
        player->SetUnitCount(static_cast<uint16_t>(levels.size() + 1));
        player->SetResourceAmount(UnitLevelCost::kResourceA, a);
        player->SetResourceAmount(UnitLevelCost::kResourceB, b);
    }
    std::string Sent() { return NetTest::NextSentFrame(server); }

    EchoTextSource texts;
    RecycleWindow* window = nullptr;
    LoopbackGameServer server;
};
} // namespace

// The affordable passes: levels 5 and 7 under 10 give 3 (the fourth would take 7 to 10); amounts
// for exactly two passes give 2 with their totals; the confirmed request carries the count a unit.
TEST_F(RecycleUpgradeTest, TheAffordableMaximumAndItsRequest)
{
    struct Case
    {
        std::vector<uint16_t> levels;
        uint16_t mainLevel;
        uint32_t a, b;
        int32_t passes;
        int64_t totalA, totalB;
        std::string body;
    };
    // Two passes over levels 5 and 7: A 4 x 10, B 5 + 7 + 6 + 8.
    const Case cases[] = {
        {{5, 7}, 10, 100000, 100000, 3, 60, 5 + 7 + 6 + 8 + 7 + 9, "4/5: 02 01 03 02 03"},
        {{5, 7}, 30, 40, 100000, 2, 40, 26, "4/5: 02 01 02 02 02"},
        {{5, 7}, 30, 100000, 26, 2, 40, 26, "4/5: 02 01 02 02 02"},
        {{5, 7}, 30, 100000, 25, 1, 20, 12, "4/5: 02 01 01 02 01"},
        {{9}, 10, 100000, 100000, 1, 10, 9, "4/5: 01 01 01"},
        {{10}, 10, 100000, 100000, 0, 0, 0, "4/5: 01 01 00"},
        // 595 levels to the main level, beyond the levels counted on the stack: B 5 + ... + 204
        // pays 200 passes, levels above the table's 300 would cost no A.
        {{5}, 600, 100000, 20900, 200, 2000, 20900, "4/5: 01 01 c8"},
    };
    for (const Case& c : cases)
    {
        StoreUnits(c.mainLevel, c.levels, c.a, c.b);
        int64_t totalA = -1;
        int64_t totalB = -1;
        EXPECT_EQ(window->CountAffordablePasses(totalA, totalB), c.passes) << c.a << " " << c.b;
        EXPECT_EQ(totalA, c.totalA);
        EXPECT_EQ(totalB, c.totalB);
        window->ConfirmMaxUpgrade();
        EXPECT_EQ(window->passCount, c.passes);
        window->ConfirmUpgrade(nullptr, 1);
        EXPECT_EQ(Sent(), c.body);
        window->HandleCode(0);
    }
}

// One pass sends 1 a unit; a second 4/5 while the first has no result sends nothing; the release
// sends the selection, nothing when a selected row is empty.
TEST_F(RecycleUpgradeTest, OnePassAndTheReleaseWaitForTheirResult)
{
    StoreUnits(50, {5, 6, 7}, 100000, 100000);
    window->SendUpgrade(nullptr, 0);
    EXPECT_EQ(Sent(), "4/5: 03 01 01 02 01 03 01");
    window->SendUpgrade(nullptr, 0);
    EXPECT_EQ(Sent(), "none");
    window->HandleCode(1);
    window->SendRelease();
    EXPECT_EQ(Sent(), "4/2: 03 01 02 03");

    window->HandleCode(1);
    window->AddToSelection(9);
    window->SendRelease();
    EXPECT_EQ(Sent(), "none");
    EXPECT_FALSE(window->requestPending);
}

// The automatic upgrade: the first pass on frame 73 (51 delay frames, then 22), then every
// floor(interval) + 2 frames as the interval drops by 0.5 to 2.0 (every 4 frames from there);
// it ends at the first pass that cannot be paid and sends the counted passes.
TEST_F(RecycleUpgradeTest, TheAutomaticUpgradeIsPacedAndSendsItsPassesAtTheEnd)
{
    StoreUnits(290, {1, 2}, 100000, 100000);
    window->StartAutoUpgrade();
    std::vector<int32_t> passFrames;
    std::vector<float> intervals;
    for (int32_t frame = 1; frame <= 2000 && passFrames.size() < 45; ++frame)
    {
        const int32_t before = window->passCount;
        window->Update();
        if (window->passCount != before)
        {
            passFrames.push_back(frame);
            intervals.push_back(window->stepInterval);
        }
    }
    ASSERT_EQ(passFrames.size(), 45u);
    EXPECT_EQ(std::vector<int32_t>(passFrames.begin(), passFrames.begin() + 4), (std::vector<int32_t>{73, 94, 115, 135}));
    EXPECT_FLOAT_EQ(intervals[0], 19.5f);
    EXPECT_FLOAT_EQ(intervals[35], 2.0f);
    EXPECT_FLOAT_EQ(intervals[44], 2.0f);
    EXPECT_EQ(passFrames[44] - passFrames[43], 4);
    EXPECT_EQ(window->GetAutoUnit(0).Level(), 1 + 45);
    EXPECT_EQ(window->idle, 0);
    EXPECT_EQ(Sent(), "none");

    // Amount A for 45 passes of two units and one unit more: the next pass ends the run.
    PlayerDataMgr::get_Instance()->SetResourceAmount(UnitLevelCost::kResourceA, 45 * 20 + 10);
    for (int32_t frame = 0; frame < 10 && window->autoRunning; ++frame)
        window->Update();
    EXPECT_FALSE(window->autoRunning);
    EXPECT_EQ(window->passCount, 45);
    EXPECT_EQ(Sent(), "4/5: 02 01 2d 02 2d");
}

// Hiding the window or losing the connection ends the automatic upgrade without a request.
TEST_F(RecycleUpgradeTest, TheAutomaticUpgradeStopsWithTheWindowOrTheConnection)
{
    for (int32_t how = 0; how < 2; ++how)
    {
        StoreUnits(290, {1, 2}, 100000, 100000);
        window->HandleCode(0);
        window->StartAutoUpgrade();
        for (int32_t frame = 0; frame < 100; ++frame)
            window->Update();
        ASSERT_EQ(window->passCount, 2);
        if (how == 0)
            window->OnVisible(false);
        else
            NetClient::Close();
        for (int32_t frame = 0; frame < 100; ++frame)
            window->Update();
        EXPECT_FALSE(window->autoRunning) << how;
        EXPECT_EQ(window->passCount, 2) << how;
        EXPECT_FALSE(window->requestPending) << how;
        window->FinishAutoUpgrade();
        EXPECT_FALSE(window->requestPending) << how;
        EXPECT_EQ(Sent(), "none") << how;
    }
}

// A flashed slot fades by 0.05 every 12 frames: alpha 1 after 0 frames, 0.5 after 120, 0 after
// 240 and after.
TEST_F(RecycleUpgradeTest, AFlashedSlotFadesInTwentyTicks)
{
    StoreUnits(290, {1}, 0, 0);
    window->StartAutoUpgrade();
    window->AbandonAutoUpgrade();
    auto* image = NewObject("Highlight")->AddComponent<NuvraEngine::UI::Image>();
    window->FlashSlot(0, image);
    struct Case
    {
        int32_t frames;
        float alpha;
    };
    int32_t done = 0;
    for (const Case& c : {Case{0, 1.0f}, Case{120, 0.5f}, Case{240, 0.0f}, Case{300, 0.0f}})
    {
        for (; done < c.frames; ++done)
            window->Update();
        EXPECT_NEAR(window->GetHighlight(0).alpha, c.alpha, 1e-4) << c.frames;
        EXPECT_NEAR(image->get_color().a, c.alpha, 1e-4) << c.frames;
    }
}

namespace
{
// The scene's effect calls as the window makes them: "play kind/id/loop parent", "replay", "stop".
std::vector<std::string> s_EffectCalls;
System::Object* s_EffectHandle = nullptr;

System::Object* PlayRecorded(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent)
{
    s_EffectCalls.push_back("play " + std::to_string(kind) + "/" + std::to_string(id) + "/" + std::to_string(loop) + " " +
                            (parent != nullptr ? parent->get_gameObject()->get_name()->ToUtf8() : std::string("none")));
    return s_EffectHandle;
}
void ReplayRecorded(System::Object* handle) { s_EffectCalls.push_back(handle == s_EffectHandle ? "replay" : "replay?"); }
void StopRecorded(System::Object* handle) { s_EffectCalls.push_back(handle == s_EffectHandle ? "stop" : "stop?"); }
} // namespace

// The result panel's effect: started under the anchor at the first showing and kept; a showing
// while the panel is up changes nothing; the reset stops it and the next showing replays it.
TEST_F(RecycleUpgradeTest, TheResultPanelsEffectStartsOnceThenIsReplayedAfterEachReset)
{
    s_EffectCalls.clear();
    s_EffectHandle = NewObject("Effect24");
    RecycleWindow::SetEffectHooks({&PlayRecorded, &ReplayRecorded, &StopRecorded});
    window->effectAnchor = NewObject("EffectAnchor");
    window->resultPanel = NewObject("ResultPanel");

    window->ShowUpgradePanel();
    window->ShowUpgradePanel();
    EXPECT_EQ(window->GetUpgradeEffect(), s_EffectHandle);
    window->ResetUpgradePanel();
    window->ShowUpgradePanel();
    window->ResetUpgradePanel();
    RecycleWindow::SetEffectHooks({});
    EXPECT_EQ(s_EffectCalls, (std::vector<std::string>{"play 0/24/1 EffectAnchor", "stop", "replay", "stop"}));
}
