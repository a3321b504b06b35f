// Window 22's level tab over unit rows, level records from the table writer and priced action
// 132 against a loopback game server: the costs and their affordability, the up-to-max plan, the
// requests read back (3/30 for the unit's price, then 3/31 with {1, unit, count}), and the hold
// stepped frame by frame at 1/30 s.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/LevelUpTab.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIAssetCache.h"
#include "tests/game/ui/CachedUISprite.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/entries/LevelCostFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;

constexpr uint8_t kUnit = 2;

std::vector<std::string>& LevelStage()
{
    static std::vector<std::string> calls;
    return calls;
}
UnitUpgradeWindow::EffectDone s_LevelEffectDone = nullptr;

int32_t RecordLevelEffect(int32_t effect, NuvraEngine::Transform* at, UnitUpgradeWindow::EffectDone done)
{
    LevelStage().push_back("fx " + std::to_string(effect) + " " + System::String::ToUtf8(at->get_gameObject()->get_name()));
    s_LevelEffectDone = done;
    return 1;
}
void RecordLevelState(int32_t slot, int32_t kind)
{
    LevelStage().push_back("state " + std::to_string(slot) + " " + std::to_string(kind));
}

class LevelUpTabTest : public ApiTest
{
protected:
    LevelUpTabTest() : texts("t")
    {
        Reset();
        TextUtil::SetTextSource(&texts);
        UIMgr::ResetStatics();
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        window = NewObject("Window22")->AddComponent<UnitUpgradeWindow>();
        EXPECT_TRUE(ui->RegisterWindow(UnitUpgradeWindow::kWindowId, window));
        tab = Runtime::New<LevelUpTab>();
        window->tab0 = tab;
        tab->buttons = System::ArrayOf<NuvraEngine::UI::Button*>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            GameObject* object = NewObject("Button");
            object->AddComponent<NuvraEngine::UI::Image>();
            tab->buttons->At(i) = object->AddComponent<NuvraEngine::UI::Button>();
            tab->buttons->At(i)->set_image(object->GetComponent<NuvraEngine::UI::Image>());
            labels[i] = NewObject(LevelUpTab::kButtonLabelName, object)->AddComponent<NuvraEngine::UI::Text>();
        }
        tab->costAText = NewObject("CostA")->AddComponent<NuvraEngine::UI::Text>();
        tab->costBText = NewObject("CostB")->AddComponent<NuvraEngine::UI::Text>();
        tab->readyMarker = NewObject("Ready");
        tab->levelUpGroup = NewObject("LevelUp");
        tab->statTexts = System::ArrayOf<NuvraEngine::UI::Text*>::New(LevelUpTab::kStatCount);
        for (int32_t k = 0; k < LevelUpTab::kStatCount; ++k)
            tab->statTexts->At(k) = NewObject("Stat")->AddComponent<NuvraEngine::UI::Text>();

        // Level records 1..30, each costing 100 + level of amount A.
        LoadLevelCosts(30, 100, 1);
        StoreUnits(5, 10);
        EntryListMgr::get_Instance()->SetPerLevelPrice(10);
        tab->costMultiplier = 10;
        window->selectedUnit = kUnit;
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        PaidActionMgr::RegisterHandlers();
    }
    ~LevelUpTabTest() override
    {
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
    }
    static void Reset()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &EntryRuleTables::DestroyInstance,
                                  &PaidActionMgr::DestroyInstance, &PromptMgr::DestroyInstance, &EntryListMgr::DestroyInstance})
            destroy();
    }
    // The main unit at mainLevel, the tab's unit at level, unit 3 an empty row.
    static void StoreUnits(uint16_t level, uint16_t mainLevel)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        PlayerRow main{};
        main.dataId = 1;
        main.valueA = mainLevel;
        player->StoreUnit(0, main);
        PlayerRow row{};
        row.dataId = 21;
        row.valueA = level;
        row.inFormation = 1;
        player->StoreUnit(kUnit, row);
        player->SetUnitCount(4);
    }
    // Amount A (resource 1, the level records' costs) and B (resource 3, level x price).
    static void SetAmounts(uint32_t a, uint32_t b)
    {
        PlayerDataMgr::get_Instance()->SetResourceAmount(LevelUpTab::kCostResourceA, a);
        PlayerDataMgr::get_Instance()->SetResourceAmount(LevelUpTab::kCostResourceB, b);
    }
    // The server's price of action 132: amount of resource kind 1.
    void AnswerPrice(uint32_t amount)
    {
        const std::vector<uint8_t> entries =
            LoopbackGameWorld::PaidEntriesBody({{LevelUpTab::kLevelAction, {LevelUpTab::kCostResourceA, amount}}});
        Packet packet = HandlerPacket(PaidActionMgr::kGroup, PaidActionMgr::kEntriesSubtype, entries);
        NetClient::GetHandler(PaidActionMgr::kGroup, PaidActionMgr::kEntriesSubtype)(packet);
    }
    static std::string Of(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }
    bool Interactable() const { return tab->buttons->At(0)->get_interactable() && tab->buttons->At(1)->get_interactable(); }
    EchoTextSource texts;
    UnitUpgradeWindow* window = nullptr;
    LevelUpTab* tab = nullptr;
    NuvraEngine::UI::Text* labels[2] = {};
    LoopbackGameServer server;
};
} // namespace

// The next level costs level x price of B and the record's A; costs equal to the amounts are
// affordable; a short amount greys both buttons and reddens its cost; the level group shows
// below the main level.
TEST_F(LevelUpTabTest, TheNextLevelsCostsAndWhetherTheyCanBePaid)
{
    struct Case
    {
        uint16_t level, mainLevel;
        uint32_t a, b;
        bool affordable, shortA, shortB, below;
    };
    const NuvraEngine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // The buttons' sprites: the tab's own enabled one, the shared disabled one.
    NuvraEngine::Sprite* const cached[2] = {CacheUISprite(LevelUpTab::kEnabledButtonSprite),
                                            CacheUISprite(StarUpTab::kDisabledButtonSprite)};
    for (const Case& c : {Case{5, 10, 105, 50, true, false, false, true}, Case{5, 10, 104, 50, false, true, false, true},
                          Case{5, 10, 105, 49, false, false, true, true}, Case{5, 10, 0, 0, false, true, true, true},
                          Case{10, 10, 1000, 1000, true, false, false, false}})
    {
        StoreUnits(c.level, c.mainLevel);
        SetAmounts(c.a, c.b);
        tab->ShowUnit(kUnit);
        EXPECT_EQ(Of(tab->costAText), std::to_string(100 + c.level)) << c.a;
        EXPECT_EQ(Of(tab->costBText), std::to_string(c.level * 10));
        EXPECT_EQ(Interactable(), c.affordable) << c.a << " " << c.b;
        EXPECT_EQ(tab->costAText->get_color() == red, c.shortA);
        EXPECT_EQ(tab->costBText->get_color() == red, c.shortB);
        EXPECT_EQ(tab->readyMarker->get_activeSelf(), c.affordable);
        EXPECT_EQ(labels[0]->get_color() == NuvraEngine::Color(240 / 255.0f, 240 / 255.0f, 240 / 255.0f, 1.0f), !c.affordable);
        EXPECT_EQ(tab->levelUpGroup->get_activeSelf(), c.below);
        for (int32_t i = 0; i < 2; ++i)
            EXPECT_EQ(tab->buttons->At(i)->get_image()->get_sprite(), cached[c.affordable ? 0 : 1]) << c.a << " " << c.b;
    }
    UIAssetCache::Reset();
}

// The up-to-max plan from the server's price: levels while both amounts last and below the main
// level; one level at least.
TEST_F(LevelUpTabTest, TheUpToMaxPlanStopsAtTheAmountsAndTheMainLevel)
{
    struct Case
    {
        uint16_t level, mainLevel;
        uint32_t a, b, price;
        uint16_t levels;
        int32_t costA, costB;
    };
    // Level 5 under 10: A 105 + 106 + 107 = 318 for three levels, B 50 + 60 + 70 = 180.
    for (const Case& c : {Case{5, 10, 350, 1000, 50, 3, 318, 180}, Case{5, 10, 10000, 175, 50, 2, 211, 110},
                          Case{9, 10, 10000, 10000, 50, 1, 109, 50}, Case{5, 10, 104, 10000, 50, 1, 105, 50},
                          Case{5, 10, 10000, 10000, 50, 5, 105 + 106 + 107 + 108 + 109, 50 + 60 + 70 + 80 + 90}})
    {
        StoreUnits(c.level, c.mainLevel);
        SetAmounts(c.a, c.b);
        PaidActionMgr::get_Instance()->SetEntry(LevelUpTab::kLevelAction, 1, c.price, 0, 0);
        auto* ids = System::ArrayOf<int32_t>::New(1);
        ids->At(0) = LevelUpTab::kLevelAction;
        tab->OnMaxLevelCost(true, ids);
        EXPECT_EQ(tab->queuedLevels, c.levels) << c.level << " " << c.a << " " << c.b;
        EXPECT_EQ(tab->queuedCostA, c.costA);
        EXPECT_EQ(tab->queuedCostB, c.costB);
    }
}

// A tap sends one level once the unit's price is known: 3/30 for 132 with the unit, then 3/31
// {132, unit, 1, unit, 1}; an empty selected row sends nothing and stays pending.
TEST_F(LevelUpTabTest, ATapSendsOneLevelAfterTheUnitsPrice)
{
    SetAmounts(100000, 100000);
    tab->ShowUnit(kUnit);
    ASSERT_TRUE(Interactable());
    tab->OnPointerDown();
    tab->StepFrame(0.5f);
    tab->StepFrame(0.5f);
    tab->OnPointerUp();
    EXPECT_TRUE(tab->requestPending);
    EXPECT_EQ(NetTest::NextSentFrame(server).substr(0, 12), "3/30: 01 84 ");
    AnswerPrice(7);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/31: 84 02 00 01 02 01");

    PaidActionMgr::DestroyInstance();
    PaidActionMgr::RegisterHandlers();
    tab->requestPending = false;
    window->selectedUnit = 3;
    tab->SendLevelUp(3, 1);
    EXPECT_TRUE(tab->requestPending);
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
}

// A hold past holdDelay repeats: the first step once the overlay is in, then one a step interval
// (0 stays 0.5; 0.7 grows by 0.1); the first step that cannot be paid ends the hold, sends the
// queued levels and greys both buttons.
TEST_F(LevelUpTabTest, AHoldQueuesLevelsUntilTheFirstUnpaidStep)
{
    struct Case
    {
        float initial;
        std::vector<float> intervals;
    };
    for (const Case& c : {Case{0.0f, {0.5f, 0.5f, 0.5f}}, Case{0.7f, {0.8f, 0.9f, 1.0f}}})
    {
        // Three levels affordable in A: 105 + 106 + 107 = 318.
        StoreUnits(5, 20);
        SetAmounts(318, 100000);
        tab->ShowUnit(kUnit);
        tab->initialInterval = c.initial;
        tab->OnPointerDown();
        ASSERT_TRUE(tab->holding);
        std::vector<float> seen;
        for (int32_t frame = 0; frame < 400 && tab->holding; ++frame)
        {
            const uint16_t before = tab->queuedLevels;
            tab->StepFrame(1.0f / 30.0f);
            if (tab->queuedLevels != before)
                seen.push_back(tab->stepInterval);
        }
        ASSERT_EQ(seen.size(), 3u) << c.initial;
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.intervals[i], 1e-4) << c.initial << " " << i;
        EXPECT_FALSE(tab->holding);
        EXPECT_EQ(tab->queuedLevels, 3);
        EXPECT_FALSE(Interactable());
        EXPECT_EQ(NetTest::NextSentFrame(server).substr(0, 12), "3/30: 01 84 ");
        AnswerPrice(7);
        EXPECT_EQ(NetTest::NextSentFrame(server), "3/31: 84 02 00 01 02 03");
        tab->OnLevelUpResult(true, LevelUpTab::kLevelAction);
        EXPECT_FALSE(tab->requestPending);
    }
}

// A hold up to holdDelay is a tap; a press while a request is pending neither holds nor clears
// the queued costs.
TEST_F(LevelUpTabTest, AShortHoldIsATapAndAPendingRequestBlocksTheHold)
{
    SetAmounts(100000, 100000);
    tab->ShowUnit(kUnit);
    tab->OnPointerDown();
    // One second held: the timer reaches the delay, the repeat has not started.
    for (int32_t frame = 0; frame < 30; ++frame)
        tab->StepFrame(1.0f / 30.0f);
    EXPECT_NEAR(tab->holdTimer, tab->holdDelay, 1e-4);
    EXPECT_FALSE(tab->repeatStarted);
    tab->OnPointerUp();
    EXPECT_EQ(tab->queuedLevels, 0);
    EXPECT_FALSE(tab->repeatStarted);
    EXPECT_EQ(NetTest::NextSentFrame(server).substr(0, 12), "3/30: 01 84 ");

    tab->queuedCostA = 77;
    tab->OnPointerDown();
    EXPECT_FALSE(tab->holding);
    EXPECT_EQ(tab->queuedCostA, 77);
}


// A done level-up with the button let go plays effect 60 under the effect anchor and the page's
// model in state 6; the overlay comes in again at the effect's end. Player flag 1360 leaves the
// effect out.
TEST_F(LevelUpTabTest, ADoneLevelUpPlaysItsEffectUnlessPlayerFlag1360IsSet)
{
    const UnitUpgradeHooks before = UnitUpgradeWindow::GetHooks();
    UnitUpgradeWindow::SetHooks({nullptr, nullptr, nullptr, nullptr, &RecordLevelState});
    UnitUpgradeWindow::SetEffectPlayer(&RecordLevelEffect);
    // The pager on its first page: the page's model is slot 0's (the slot of other lines is the
    // window's test).
    window->unitPager = NewObject("Pager")->AddComponent<LoopScrollList>();
    ASSERT_EQ(window->unitPager->GetFirstVisibleLine(), 0);
    const std::string state = "state 0 6";
    tab->effectAnchor = NewObject("LevelFx");
    SetAmounts(100000, 100000);

    for (bool flagged : {false, true})
    {
        LevelStage().clear();
        s_LevelEffectDone = nullptr;
        PlayerDataMgr::get_Instance()->SetFlag(LevelUpTab::kNoEffectFlag, flagged);
        tab->markerActive = false;
        tab->OnLevelUpResult(true, LevelUpTab::kLevelAction);
        if (flagged)
        {
            EXPECT_EQ(LevelStage(), (std::vector<std::string>{state})) << "the overlay's own state 6 only";
            EXPECT_EQ(s_LevelEffectDone, nullptr);
            continue;
        }
        EXPECT_EQ(LevelStage(), (std::vector<std::string>{state, "fx 60 LevelFx"}));
        EXPECT_TRUE(tab->markerActive);
        // The overlay goes out again; the effect's end brings it back with the result on display.
        tab->OnOverlayHidden();
        tab->resultPending = false;
        ASSERT_NE(s_LevelEffectDone, nullptr);
        s_LevelEffectDone(false);
        EXPECT_TRUE(tab->overlayUp);
        EXPECT_TRUE(tab->resultPending);
    }
    UnitUpgradeWindow::SetEffectPlayer(nullptr);
    UnitUpgradeWindow::SetHooks(before);
}
