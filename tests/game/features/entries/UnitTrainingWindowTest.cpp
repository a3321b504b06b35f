// Window 15 over unit rows of the player data and skill rows from the table writer: the training
// slots' states, holding a slot (the 4/22 it sends, bounded by the amount and the unit's level),
// the cost of the held levels on the currency label, the automatic plan and its application,
// the level panel, the stat-change lines, the tabs and the pager's refresh-once rule.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"
#include "tests/game/ui/PrefabButtonBinding.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/features/entries/UnitTrainingFixture.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/tables/CountedRowFile.h"
#include "tools/ui/UISpriteSet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using SlotText = NuvraEngine::UI::Text;

constexpr uint32_t kPlenty = 1000000;
constexpr float kFrame = 0.0625f;

// Window 39 as the ability button shows it: the last arguments kept.
class AbilityWindowRecorder final : public WindowBase
{
public:
    void OnShow(System::ArrayOf<int32_t>* args) override
    {
        shown.clear();
        for (int32_t i = 0; i < args->GetLength(); ++i)
            shown.push_back(args->At(i));
    }
    std::vector<int32_t> shown;
    static void RegisterClass(Runtime::ClassBuilder<AbilityWindowRecorder>&) {}
};

// Row 0 the main unit (entry 3, level 60); row 1 entry 301 at level 20, star 6, slots (skill,
// level) 11/10, 12/5, 13/5, 14/5. Skills 11 to 14 have rows.
class UnitTrainingWindowTest : public UnitTrainingFixture
{
protected:
    UnitTrainingWindowTest()
    {
        texts.Set(UnitTrainingWindow::kStarRequirementText, "star {0}");
        texts.Set(UnitTrainingWindow::kPowerText, "power {0}");
        CharacterRow type{};
        type.Init(0);
        type.id = 301;
        type.grade = 2;
        DataMgr::get_Instance()->StoreCharacterRows(LoadedRows<CharacterRow>("DataTable07", {type}));
        StoreRow(0, 3, 60, 0, {});
        StoreRow(1, 301, 20, 6, {10, 5, 5, 5});
        PlayerDataMgr::get_Instance()->SetUnitCount(2);
        UIMgr* ui = MakeWindow();
        tip = NewObject("Tip")->AddComponent<TipWindow>();
        ui->RegisterWindow(TipWindow::kWindowId, tip);
        Select(1);
    }
    static void SetAmount(uint32_t amount) { PlayerDataMgr::get_Instance()->SetResourceAmount(UnitTrainingWindow::kTrainResource, amount); }
    GameObject* SlotButton(int32_t slot) { return NewObject(UnitTrainingWindow::kSlotNames[slot]); }
    // Presses the slot and holds it for `seconds` in frames of 1/16 s, then releases it.
    void Hold(int32_t slot, float seconds)
    {
        window->OnSlotPressed(SlotButton(slot));
        for (float t = kFrame; t <= seconds; t += kFrame)
            window->StepHold(kFrame, true);
        window->StepHold(0.0f, false);
    }
    // The next request the server took ("none" when none arrives within ms).
    std::string Sent(int32_t ms = 1000)
    {
        if (ms == 1000)
            return NetTest::NextSentFrame(server);
        return server.ReadSentFrame(ms) ? "a request" : "none";
    }
    // Level rows whose main-unit need (the second word) is `need`.
    static void StoreMainNeeds(std::vector<uint16_t> levels, uint32_t need)
    {
        std::vector<LevelRecord> records;
        for (uint16_t level : levels)
        {
            LevelRecord record{};
            record.level = level;
            std::memcpy(reinterpret_cast<uint8_t*>(&record) + 4, &need, sizeof(need));
            records.push_back(record);
        }
        const std::vector<uint8_t> file = CountedRowFile(records);
        ASSERT_TRUE(EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::Levels, file.data(), file.size()));
    }
    std::string Tip() const { return tip->GetTipText() == nullptr ? "<none>" : tip->GetTipText()->ToUtf8(); }

    TipWindow* tip = nullptr;
};

TEST_F(UnitTrainingWindowTest, SlotStatesFollowStarLevelAndFunds)
{
    auto row = [](uint8_t star, uint16_t unitLevel) {
        PlayerRow r{};
        r.dataId = 301;
        r.status = star;
        r.valueA = unitLevel;
        return r;
    };
    struct Case
    {
        uint8_t star;
        uint16_t unitLevel;
        int32_t slot;
        uint16_t level;
        int64_t funds;
        int32_t state;
    };
    const Case cases[] = {
        {3, 300, 1, 10, kPlenty, UnitTrainingWindow::kSlotTrainable},
        {3, 300, 2, 10, kPlenty, UnitTrainingWindow::kSlotLocked},
        {4, 300, 2, 10, kPlenty, UnitTrainingWindow::kSlotTrainable},
        {4, 300, 3, 10, kPlenty, UnitTrainingWindow::kSlotLocked},
        {6, 300, 3, 10, kPlenty, UnitTrainingWindow::kSlotTrainable},
        {6, 300, 0, 299, kPlenty, UnitTrainingWindow::kSlotTrainable},
        {6, 300, 0, 299, 29899, UnitTrainingWindow::kSlotShort},
        {6, 300, 0, 300, kPlenty, UnitTrainingWindow::kSlotAtMax},
        {6, 20, 0, 20, kPlenty, UnitTrainingWindow::kSlotCapped},
        {6, 20, 0, 20, 0, UnitTrainingWindow::kSlotCapped},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitTrainingWindow::SlotStateOf(row(c.star, c.unitLevel), c.slot, c.level, c.funds), c.state)
            << int(c.star) << " " << c.slot << " " << c.level << " " << c.funds;

    // Star 3 draws slots 2 and 3 locked with the stars they need.
    StoreRow(1, 301, 20, 3, {10, 5, 5, 5});
    SetAmount(kPlenty);
    window->FillSlots();
    EXPECT_EQ(window->GetSlotState(0), UnitTrainingWindow::kSlotTrainable);
    EXPECT_EQ(window->GetSlotState(2), UnitTrainingWindow::kSlotLocked);
    EXPECT_EQ(Text(window->slotCostTexts->At(2)), "star 4");
    EXPECT_EQ(Text(window->slotCostTexts->At(3)), "star 5");
    EXPECT_EQ(Text(window->slotCostTexts->At(0)), "1000");
    EXPECT_EQ(Text(window->slotLevelTexts->At(0)), "10");
    // The states' colours: a trainable slot's cost dark brown under a cream label, a locked
    // slot's requirement red; short of funds the cost turns red.
    const auto bytes = [](SlotText* text) {
        const NuvraEngine::Color c = text->get_color();
        return std::vector<int>{int(c.r * 255.0f + 0.5f), int(c.g * 255.0f + 0.5f), int(c.b * 255.0f + 0.5f)};
    };
    EXPECT_EQ(bytes(window->slotCostTexts->At(0)), (std::vector<int>{64, 32, 10}));
    EXPECT_EQ(bytes(window->slotButtonTexts->At(0)), (std::vector<int>{255, 232, 193}));
    EXPECT_EQ(bytes(window->slotCostTexts->At(2)), (std::vector<int>{178, 14, 14}));
    SetAmount(10);
    window->FillSlots();
    EXPECT_EQ(window->GetSlotState(0), UnitTrainingWindow::kSlotShort);
    EXPECT_EQ(bytes(window->slotCostTexts->At(0)), (std::vector<int>{178, 14, 14}));
    EXPECT_EQ(bytes(window->slotButtonTexts->At(0)), (std::vector<int>{255, 232, 193}));
}

TEST_F(UnitTrainingWindowTest, HoldSendsOneRequestWithTheHeldLevels)
{
    // The engine runs the hold's step every frame and the prefab's train buttons call the press,
    // both by their script names.
    System::Type* type = System::Type::Of(Runtime::ClassOf<UnitTrainingWindow>());
    const int32_t flags = System::kBindingInstance | System::kBindingPublic;
    EXPECT_NE(type->GetMethod("Update", flags, nullptr, 0), nullptr);
    System::Type* pressed[] = {System::Type::Of(Runtime::ClassOf<GameObject>())};
    EXPECT_NE(type->GetMethod("OnSlotPressed", flags, pressed, 1), nullptr);
    SetAmount(kPlenty);
    struct Case
    {
        float seconds;
        const char* sent;
    };
    // A press under 0.25 s: one level; 1.1 s: the first level and four 0.25 s steps.
    const Case cases[] = {{0.2f, "4/22: 01 00 01 00"}, {1.1f, "4/22: 01 00 05 00"}};
    for (const Case& c : cases)
    {
        Hold(0, c.seconds);
        EXPECT_EQ(Sent(), c.sent) << c.seconds;
        EXPECT_EQ(window->GetHoldState(), UnitTrainingWindow::kHoldSent);
        // A press while the reply is awaited does nothing.
        window->OnSlotPressed(SlotButton(0));
        EXPECT_EQ(window->GetHoldState(), UnitTrainingWindow::kHoldSent);
        window->OnTrainingReply();
        window->StepHold(0.05f, false);
        EXPECT_EQ(window->GetHoldState(), UnitTrainingWindow::kHoldIdle);
        EXPECT_EQ(window->GetHeldLevels(), 0);
    }
    EXPECT_EQ(Sent(50), "none");
}

TEST_F(UnitTrainingWindowTest, HeldLevelsStopAtTheAmountAndTheUnitLevel)
{
    // Slot 0 at level 10: levels 10, 11, 12 cost 1000 + 1100 + 1200; 3400 pays for three.
    SetAmount(3400);
    Hold(0, 3.0f);
    EXPECT_EQ(Sent(), "4/22: 01 00 03 00");
    window->OnTrainingReply();
    window->StepHold(0.0f, false);

    // Unit level 12: slot 0 may rise from 10 to 12 only, whatever the amount.
    StoreRow(1, 301, 12, 6, {10, 5, 5, 5});
    SetAmount(kPlenty);
    Hold(0, 5.0f);
    EXPECT_EQ(Sent(), "4/22: 01 00 02 00");
    window->OnTrainingReply();
    window->StepHold(0.0f, false);

    // A unit row above the top slot level: the slot stops at 300.
    StoreRow(1, 301, 400, 6, {298, 5, 5, 5});
    Hold(0, 5.0f);
    EXPECT_EQ(Sent(), "4/22: 01 00 02 00");
    window->OnTrainingReply();
    window->StepHold(0.0f, false);

    // Nothing affordable: no request at all.
    SetAmount(999);
    Hold(0, 1.0f);
    EXPECT_EQ(Sent(50), "none");
    EXPECT_EQ(window->GetHoldState(), UnitTrainingWindow::kHoldIdle);
}

TEST_F(UnitTrainingWindowTest, CurrencyLabelSubtractsTheHeldLevelsCost)
{
    SetAmount(10000);
    window->OnSlotPressed(SlotButton(0));
    window->StepHold(0.25f, true);
    window->StepHold(0.25f, true);
    ASSERT_EQ(window->GetHeldLevels(), 3);
    EXPECT_EQ(window->GetTrainCost(false), 3300u);
    EXPECT_EQ(Text(window->currencyText), "6700");
    EXPECT_EQ(Text(window->slotLevelTexts->At(0)), "13");
    window->RefreshCurrencyLabel(false);
    EXPECT_EQ(Text(window->currencyText), "10000");
    // The main unit's label shows its own currency.
    PlayerDataMgr::get_Instance()->SetResourceAmount(UnitTrainingWindow::kMainResource, 77);
    window->StepHold(0.0f, false);
    Sent();
    StoreRow(0, 3, 60, 0, {7, 0, 0, 0});
    Select(0);
    EXPECT_EQ(Text(window->currencyText), "77");
    // Without the main unit's nodes its slots are locked, with no cost of the unit shown before.
    EXPECT_EQ(window->GetSlotState(0), UnitTrainingWindow::kSlotLocked);
    EXPECT_EQ(Text(window->slotCostTexts->At(0)).rfind("t21456", 0), 0u);
}

TEST_F(UnitTrainingWindowTest, PlanRaisesTheLowestSlotsFirst)
{
    auto row = [](uint8_t star, uint16_t unitLevel, std::vector<uint16_t> levels) {
        PlayerRow r{};
        r.dataId = 301;
        r.status = star;
        r.valueA = unitLevel;
        for (size_t i = 0; i < levels.size(); ++i)
            r.pairs[i] = PlayerRowPair{static_cast<uint16_t>(11 + i), levels[i]};
        return r;
    };
    struct Case
    {
        const char* name;
        PlayerRow unit;
        uint16_t mainLevel;
        uint32_t amount;
        std::vector<uint16_t> levels;
        uint32_t left;
        bool capReached;
        bool planned;
    };
    const Case cases[] = {
        // Star 4: slots 0..2 at 5, 3, 3; 2 x 300 then 2 x 400; the unit at the main level.
        {"equalise", row(4, 5, {5, 3, 3, 9}), 5, 5000, {0, 2, 2}, 3600, true, true},
        // 700 pays for the first step of both slots, not for the second (2 x 400).
        {"partly affordable", row(4, 5, {5, 3, 3, 9}), 5, 700, {0, 1, 1}, 100, false, true},
        // Star 3: two slots; phase 2 takes both from 3 to 5 (2 x 300 + 2 x 400).
        {"catch up", row(3, 5, {3, 3, 9, 9}), 5, 1400, {2, 2}, 0, true, true},
        {"nothing affordable", row(3, 5, {3, 3, 9, 9}), 5, 500, {0, 0}, 500, false, false},
        {"already at the cap", row(3, 5, {5, 5, 9, 9}), 5, 500, {0, 0}, 500, true, true},
    };
    for (const Case& c : cases)
    {
        const TrainingPlan plan = UnitTrainingWindow::PlanTraining(c.unit, c.mainLevel, c.amount, 0, 0);
        EXPECT_EQ(plan.levels, c.levels) << c.name;
        EXPECT_EQ(plan.resourceBAfter, c.left) << c.name;
        EXPECT_EQ(plan.capReached, c.capReached) << c.name;
        EXPECT_EQ(plan.planned, c.planned) << c.name;
        EXPECT_EQ(plan.rounds, 0) << c.name;
    }
    const TrainingPlan none = UnitTrainingWindow::PlanTraining(row(3, 5, {3, 3, 9, 9}), 5, 500, 0, 0);
    EXPECT_EQ(none.tips, std::vector<uint32_t>{UnitTrainingWindow::kShortTrainTip});
}

TEST_F(UnitTrainingWindowTest, PlanLevelsTheUnitWhileBothAmountsLast)
{
    PlayerRow unit{};
    unit.dataId = 301;
    unit.status = 3;
    unit.valueA = 5;
    unit.pairs[0] = {11, 5};
    unit.pairs[1] = {12, 5};
    // Levels 5 and 6 need 40 of the level amount each (the row's second word).
    StoreMainNeeds({5, 6}, 40);
    // Price factor 10: round one costs 10 x 5 + 2 x 500, round two 10 x 6 + 2 x 600.
    const TrainingPlan two = UnitTrainingWindow::PlanTraining(unit, 7, 5000, 100, 10);
    EXPECT_EQ(two.rounds, 2);
    EXPECT_EQ(two.levels, (std::vector<uint16_t>{2, 2}));
    EXPECT_EQ(two.resourceBAfter, 5000u - 1050u - 1260u);
    EXPECT_EQ(two.resourceAAfter, 20u);
    EXPECT_TRUE(two.capReached);
    // The level amount covers one round only, nothing else was planned before it.
    const TrainingPlan shortA = UnitTrainingWindow::PlanTraining(unit, 7, 5000, 39, 10);
    EXPECT_FALSE(shortA.planned);
    EXPECT_EQ(shortA.tips, std::vector<uint32_t>{UnitTrainingWindow::kShortLevelTip});
}

TEST_F(UnitTrainingWindowTest, AppliedPlanSendsOneRequestPerRaisedSlot)
{
    // Star 4, unit level 5 at the main unit's level: no level-ups.
    StoreRow(0, 3, 5, 0, {});
    StoreRow(1, 301, 5, 4, {5, 3, 3, 9});
    PlayerDataMgr::get_Instance()->SetResourceAmount(UnitTrainingWindow::kLevelResource, 0);
    SetAmount(5000);
    window->PlanAutoTraining();
    EXPECT_EQ(window->GetPlannedLevels(), (std::vector<uint16_t>{0, 2, 2}));
    window->OnPlanConfirmed(nullptr, 0);
    EXPECT_EQ(Sent(), "4/22: 01 01 02 00");
    EXPECT_EQ(Sent(), "4/22: 01 02 02 00");
    EXPECT_EQ(Sent(50), "none");
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(UnitTrainingWindow::kTrainResource), 3600u);
    EXPECT_TRUE(window->GetPlannedLevels().empty());

    // Spent elsewhere since the plan: nothing is applied.
    window->PlanAutoTraining();
    SetAmount(10);
    window->OnPlanConfirmed(nullptr, 0);
    EXPECT_EQ(Sent(50), "none");

    // At the main unit's level with even slots: nothing to plan.
    StoreRow(1, 301, 5, 3, {5, 5, 9, 9});
    window->PlanAutoTraining();
    EXPECT_EQ(Tip(), "t21517");
    // Nothing affordable: the shortage tip.
    StoreRow(1, 301, 5, 3, {3, 3, 9, 9});
    SetAmount(100);
    window->PlanAutoTraining();
    EXPECT_EQ(Tip(), "t28049");

    // The main unit has no plan.
    Select(0);
    window->PlanAutoTraining();
    EXPECT_EQ(Tip(), "t69876");
}

TEST_F(UnitTrainingWindowTest, ExperienceTextKeepsEveryDigit)
{
    EXPECT_EQ(UnitTrainingWindow::FormatExp(16777217, 20000001)->ToUtf8(), "16777217/20000001");
    EXPECT_EQ(UnitTrainingWindow::FormatExp(4294967295u, 0)->ToUtf8(), "4294967295/0");
}

TEST_F(UnitTrainingWindowTest, LevelPanelUsesTheUnitsNeedAndLabel)
{
    GameObject* root = window->get_gameObject();
    window->expText = NewObject("Exp", root)->AddComponent<SlotText>();
    window->expLabelText = NewObject("ExpLabel", root)->AddComponent<SlotText>();
    window->levelText = NewObject("LevelNumber", root)->AddComponent<SlotText>();
    LevelRecord record{};
    record.level = 20;
    record.requiredAmount = 900;
    const uint32_t mainNeed = 50000;
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + 4, &mainNeed, sizeof(mainNeed));
    LevelRecord sixty = record;
    sixty.level = 60;
    const std::vector<uint8_t> file = CountedRowFile(std::vector<LevelRecord>{record, sixty});
    ASSERT_TRUE(EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::Levels, file.data(), file.size()));
    PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(1);
    row.valueB = 120;
    PlayerDataMgr::get_Instance()->StoreUnit(1, row);
    window->SetTab(0);
    EXPECT_EQ(Text(window->expLabelText), "t21473");
    EXPECT_EQ(Text(window->expText), "120/900");
    EXPECT_EQ(Text(window->levelText), "20");
    Select(0);
    window->SetTab(0);
    EXPECT_EQ(Text(window->expLabelText), "t21464");
    EXPECT_EQ(Text(window->expText), "0/50000");
}

TEST_F(UnitTrainingWindowTest, StatChangesListGainsAndLossesInKindOrder)
{
    UnitStats before{};
    UnitStats after{};
    before.values.attr3 = 100;
    after.values.attr3 = 90;
    after.values.attr4 = 5;
    before.values.attr7 = 1000;
    after.values.attr7 = 1250;
    window->ShowStatChanges(before, after);
    const auto& lines = window->GetStatChanges();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text->ToUtf8(), "t20043-10");
    EXPECT_EQ(lines[1].text->ToUtf8(), "t20044+5");
    EXPECT_EQ(lines[2].text->ToUtf8(), "t20047+250");
    EXPECT_FLOAT_EQ(lines[0].color[0], 1.0f);
    EXPECT_FLOAT_EQ(lines[0].color[1], 89 / 255.0f);
    EXPECT_FLOAT_EQ(lines[1].color[0], 146 / 255.0f);
    EXPECT_FLOAT_EQ(lines[2].color[1], 231 / 255.0f);
}

TEST_F(UnitTrainingWindowTest, TabsAndEquipmentKinds)
{
    const uint8_t kinds[11] = {0, 101, 110, 111, 112, 113, 115, 114, 114, 0, 0};
    for (int32_t position = 0; position <= 10; ++position)
        EXPECT_EQ(UnitTrainingWindow::EquipKindOfPosition(position), kinds[position]) << position;
    EXPECT_EQ(UnitTrainingWindow::EquipSlotIndexOfName(System::String::NewUtf8("Equip7")), 7);
    EXPECT_EQ(UnitTrainingWindow::EquipSlotIndexOfName(System::String::NewUtf8("Other")), 0);
    EXPECT_EQ(UnitTrainingWindow::TabOfName(nullptr), 0);

    // No tab change while a slot is held.
    SetAmount(kPlenty);
    window->OnSlotPressed(SlotButton(0));
    ASSERT_EQ(window->GetHoldState(), UnitTrainingWindow::kHoldHolding);
    window->OnTabClick(NewObject(UnitTrainingWindow::kTabNames[2]));
    EXPECT_EQ(window->GetTabIndex(), 1);
    EXPECT_EQ(window->GetHeldLevels(), 1);
    window->StepHold(0.0f, false);
    Sent();
    window->OnTabClick(NewObject(UnitTrainingWindow::kTabNames[2]));
    EXPECT_EQ(window->GetTabIndex(), 2);
    // Tab 1 idles the hold before the slots are drawn.
    window->OnTabClick(NewObject(UnitTrainingWindow::kTabNames[1]));
    EXPECT_EQ(window->GetHoldState(), UnitTrainingWindow::kHoldIdle);
}

// The prefab's buttons name the window's handlers: the tab, equipment-slot and ability buttons
// with their argument, the others without one; a bound tab press switches the tab.
TEST_F(UnitTrainingWindowTest, ThePrefabsButtonsReachTheHandlersByName)
{
    using PrefabButtonBinding::ListenerArgumentMode;
    auto binds = [&](const char* method, ListenerArgumentMode mode) {
        return PrefabButtonBinding::Binds(window, method, mode);
    };
    auto press = [&](const char* method, NuvraEngine::GameObject* clicked) {
        PrefabButtonBinding::PressBound(window, method, ListenerArgumentMode::ObjectArgument, 0, clicked);
    };
    for (const char* method : {"OnTabClick", "OnEquipSlotClick", "OnSlotPressed"})
        EXPECT_TRUE(binds(method, ListenerArgumentMode::ObjectArgument)) << method;
    EXPECT_TRUE(binds("OnAbilityInfoClick", ListenerArgumentMode::IntArgument));
    for (const char* method : {"OnAutoEquipClick", "PlanAutoTraining", "ShowNextEntry", "ShowPreviousEntry",
                               "OpenWindow21", "OnCloseClick", "OnBackClick"})
    {
        EXPECT_TRUE(binds(method, ListenerArgumentMode::NoArgument)) << method;
        EXPECT_FALSE(binds(method, ListenerArgumentMode::IntArgument)) << method;
    }
    press("OnTabClick", NewObject(UnitTrainingWindow::kTabNames[2]));
    EXPECT_EQ(window->GetTabIndex(), 2);
    press("OnTabClick", NewObject(UnitTrainingWindow::kTabNames[1]));
    EXPECT_EQ(window->GetTabIndex(), 1);
}

TEST_F(UnitTrainingWindowTest, PagerRefreshesOncePerLineAndKeepsLiveHolders)
{
    const int32_t shown = window->GetRefreshCount();
    window->OnPagerScrolled();
    window->OnPagerScrolled();
    EXPECT_EQ(window->GetRefreshCount(), shown);
    window->OnVisible(true);
    EXPECT_EQ(window->GetRefreshCount(), shown + 1);

    NuvraEngine::Transform* first = NewObject("ItemA")->get_transform();
    NuvraEngine::Transform* second = NewObject("ItemB")->get_transform();
    window->OnFillPagerItem(4, first);
    window->OnFillPagerItem(1, second);
    EXPECT_EQ(window->GetModelAnchor(1), first);
    EXPECT_EQ(window->GetModelAnchor(2), nullptr);
}
TEST_F(UnitTrainingWindowTest, ShowReadsTabAndUnitAndSkipsEmptyRows)
{
    StoreRow(5, 302, 8, 6, {1, 1, 1, 1});
    PlayerDataMgr::get_Instance()->SetUnitCount(6);
    SetAmount(1234);
    auto args = [](int32_t tab, int32_t unit) {
        auto* array = System::ArrayOf<int32_t>::New(2);
        array->At(0) = tab;
        array->At(1) = unit;
        return array;
    };
    window->OnShow(args(1, 5));
    EXPECT_EQ(window->GetUnitIndex(), 5);
    EXPECT_EQ(window->GetTabIndex(), 1);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetSelectedRow(), 5);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetEntryCount(), 3) << "the list rebuilt over every entry";
    EXPECT_EQ(Text(window->slotLevelTexts->At(0)), "1");
    // An empty row leaves the window as it was.
    window->OnShow(args(0, 4));
    EXPECT_EQ(window->GetUnitIndex(), 5);
    EXPECT_EQ(window->GetTabIndex(), 1);
    // Paging stops at both ends of the list (no pager: nothing moves).
    window->ShowNextEntry();
    window->ShowPreviousEntry();
    EXPECT_EQ(window->GetUnitIndex(), 5);

    // Window 71's equipment choice refreshes the loaded window.
    SetAmount(999);
    UnitTrainingWindow::OnEquipChosen();
    EXPECT_EQ(Text(window->currencyText), "999");

    // Back leaves the unit for the unit list's scroll.
    window->OnBackClick();
    EXPECT_EQ(EntryListMgr::get_Instance()->GetScrollHint(), 5);

    // Close goes back to the main screen (window 2) through the navigation stack.
    UIMgr* ui = UIMgr::get_Instance();
    UIMgr::ClearNavigationStack();
    ui->RegisterWindow(UnitTrainingWindow::kReturnWindow, NewObject("Window2")->AddComponent<WindowBase>());
    ui->OpenWindow(UnitTrainingWindow::kReturnWindow, nullptr);
    ui->OpenWindow(UnitTrainingWindow::kWindowId, nullptr);
    ASSERT_EQ(UIMgr::GetTopWindowId(), UnitTrainingWindow::kWindowId);
    window->OnCloseClick();
    EXPECT_EQ(UIMgr::GetTopWindowId(), UnitTrainingWindow::kReturnWindow);
    UIMgr::ClearNavigationStack();
}
TEST_F(UnitTrainingWindowTest, ShortSlotWidgetListEndsTheFillWithTheSlotsDrawn)
{
    SetAmount(kPlenty);
    auto* two = System::ArrayOf<SlotText*>::New(2);
    two->At(0) = NewObject("CostA")->AddComponent<SlotText>();
    two->At(1) = NewObject("CostB")->AddComponent<SlotText>();
    window->slotCostTexts = two;
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 1;
    args->At(1) = 1;
    window->Show(args);
    EXPECT_EQ(Text(two->At(0)), "1000");
    EXPECT_EQ(Text(two->At(1)), "500");
    // A show array of one value changes nothing.
    args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 0;
    window->Show(args);
    EXPECT_EQ(window->GetTabIndex(), 1);
}
TEST_F(UnitTrainingWindowTest, AttributePanelFillsPairsInItsOrder)
{
    // Texts under an inactive holder (a text enabled here would need the font engine).
    GameObject* holder = NewObject("Holder");
    holder->SetActive(false);
    window->nameText = NewObject("Name", holder)->AddComponent<SlotText>();
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Ayla"));
    auto fill = [&](int32_t length) {
        auto* texts = System::ArrayOf<SlotText*>::New(length);
        for (int32_t i = 0; i < length; ++i)
            texts->At(i) = NewObject("Attribute", holder)->AddComponent<SlotText>();
        window->attributeTexts = texts;
        auto* args = System::ArrayOf<int32_t>::New(2);
        args->At(0) = 0;
        args->At(1) = 0;
        window->Show(args);
        return texts;
    };
    auto* all = fill(52);
    EXPECT_EQ(Text(all->At(0)), "t20049");
    EXPECT_EQ(Text(all->At(1)), "0");
    EXPECT_EQ(Text(all->At(16)), "t20043");
    EXPECT_EQ(Text(all->At(18)), "t20044");
    EXPECT_EQ(Text(all->At(50)), "t20068");
    EXPECT_EQ(Text(window->nameText), "Ayla");
    // Seven texts: three pairs and one label, then the fill ends.
    auto* seven = fill(7);
    EXPECT_EQ(Text(seven->At(4)), "t20046");
    EXPECT_EQ(Text(seven->At(6)), "t20048");
}
TEST_F(UnitTrainingWindowTest, TrainHintAndAbilityDetails)
{
    GameObject* holder = NewObject("Holder");
    holder->SetActive(false);
    window->trainingHintMark = NewObject("Hint", holder);
    SetAmount(kPlenty);
    window->SetTab(1);
    EXPECT_TRUE(window->trainingHintMark->get_activeSelf());
    SetAmount(0);
    window->SetTab(1);
    EXPECT_FALSE(window->trainingHintMark->get_activeSelf());

    if (!Runtime::ClassOf<AbilityWindowRecorder>()->IsRegistered())
        Runtime::RegisterClass<AbilityWindowRecorder, WindowBase>(
            Runtime::MetadataRegistry::CreateImage("UnitTrainingTests.dll"), "Tests", "AbilityWindowRecorder");
    auto* details = NewObject("Window39")->AddComponent<AbilityWindowRecorder>();
    UIMgr::get_Instance()->RegisterWindow(EntryListMgr::kChoiceWindowId, details);
    window->OnAbilityInfoClick(1);
    EXPECT_EQ(details->shown, (std::vector<int32_t>{0, 12, 5}));
    details->shown.clear();
    window->OnAbilityInfoClick(UnitTrainingWindow::kSlotCount);
    EXPECT_TRUE(details->shown.empty());
    // The main unit (entry 3, neither type 1 nor 2) asks for its own form.
    StoreRow(0, 3, 60, 0, {7, 0, 0, 0});
    Select(0);
    window->OnAbilityInfoClick(0);
    EXPECT_EQ(details->shown, (std::vector<int32_t>{1, 11, 7}));
}
TEST_F(UnitTrainingWindowTest, PlanWithLevelUpsWaitsForThePaidAction)
{
    // Main level 7; the unit at level 5, star 3 (two slots at 5); levels 5 and 6 need 40 of the
    // level amount; price factor 10.
    StoreRow(0, 3, 7, 0, {});
    StoreRow(1, 301, 5, 3, {5, 5, 9, 9});
    StoreMainNeeds({5, 6}, 40);
    EntryListMgr::get_Instance()->SetPerLevelPrice(10);
    PlayerDataMgr::get_Instance()->SetResourceAmount(UnitTrainingWindow::kLevelResource, 100);
    SetAmount(5000);
    window->PlanAutoTraining();
    EXPECT_EQ(window->GetPlannedLevels(), (std::vector<uint16_t>{2, 2}));
    window->OnPlanConfirmed(nullptr, 0);
    EXPECT_EQ(Sent().substr(0, 5), "3/30:") << "the price of action 132 asked first";
    EXPECT_EQ(Sent(50), "none") << "nothing applied before the action";
    PaidActionMgr::get_Instance()->SetEntry(UnitTrainingWindow::kPaidLevelAction, 2, 0, 0, 0);
    window->OnPaidCostKnown(true, nullptr);
    EXPECT_EQ(Sent(), "3/31: 84 01 00 01 01 02");
    window->OnPaidTrainingDone(false);
    EXPECT_EQ(Sent(50), "none");
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(UnitTrainingWindow::kTrainResource), 5000u);
    window->OnPaidTrainingDone(true);
    EXPECT_EQ(Sent(), "4/22: 01 00 02 00");
    EXPECT_EQ(Sent(), "4/22: 01 01 02 00");
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(UnitTrainingWindow::kTrainResource), 5000u - 1050u - 1260u);
}
TEST_F(UnitTrainingWindowTest, EmptyEquipmentSlotsUseTheirKindsSize)
{
    GameObject* holder = NewObject("Holder");
    holder->SetActive(false);
    const int32_t n = UnitTrainingWindow::kEquipSlotCount;
    window->equipLevelTexts = System::ArrayOf<SlotText*>::New(n);
    window->equipIconImages = System::ArrayOf<NuvraEngine::UI::Image*>::New(n);
    window->equipFrameImages = System::ArrayOf<NuvraEngine::UI::Image*>::New(n);
    window->equipBadges = System::ArrayOf<GameObject*>::New(n);
    for (int32_t h = 0; h < n; ++h)
    {
        window->equipLevelTexts->At(h) = NewObject("EquipLevel", holder)->AddComponent<SlotText>();
        GameObject* icon = NewObject("EquipIcon", holder);
        icon->AddComponent<NuvraEngine::RectTransform>();
        window->equipIconImages->At(h) = icon->AddComponent<NuvraEngine::UI::Image>();
        window->equipFrameImages->At(h) = NewObject("EquipFrame", holder)->AddComponent<NuvraEngine::UI::Image>();
        window->equipBadges->At(h) = NewObject("EquipBadge", holder);
    }
    // The placeholders of the kinds and the default frame, as the UI's sprite lists cache them.
    const char* names[] = {"type_block", "type_110", "type_111", "type_112", "type_113",
                           "type_114",   "type_115", "type_0",   "grade_0"};
    UISpriteSet set;
    auto* sprites = System::ArrayOf<NuvraEngine::Sprite*>::New(9);
    for (int32_t i = 0; i < 9; ++i)
    {
        UISpriteSpec spec;
        spec.name = names[i];
        spec.width = spec.height = 8;
        sprites->At(i) = set.Add(spec);
    }
    UIAssetCache::CacheSprites(sprites);
    window->FillEquipSlots();
    const auto spriteName = [](NuvraEngine::UI::Image* image) {
        return image->get_sprite() == nullptr ? std::string("null") : image->get_sprite()->get_name()->ToUtf8();
    };
    const std::vector<std::string> icons = {"type_block", "type_110", "type_111", "type_112", "type_113",
                                            "type_115",   "type_114", "type_114", "type_0",   "type_0"};
    for (int32_t h = 0; h < n; ++h)
    {
        EXPECT_EQ(spriteName(window->equipIconImages->At(h)), icons[h]) << h;
        EXPECT_EQ(spriteName(window->equipFrameImages->At(h)), "grade_0") << h;
    }
    UIAssetCache::Reset();
    for (int32_t h = 0; h < n; ++h)
    {
        const NuvraEngine::Vector2 size = window->equipIconImages->At(h)->get_rectTransform()->get_sizeDelta();
        EXPECT_EQ(size.x, h < 8 ? 64.0f : 40.0f) << h;
        EXPECT_EQ(size.y, h < 8 ? 64.0f : 47.0f) << h;
        EXPECT_FALSE(window->equipLevelTexts->At(h)->get_gameObject()->get_activeSelf()) << h;
        EXPECT_FALSE(window->equipBadges->At(h)->get_activeSelf()) << h;
    }
    // Slots 8 and 9 take no click.
    window->OnEquipSlotClick(NewObject(UnitTrainingWindow::kEquipSlotNames[9]));
    EXPECT_EQ(EntryListMgr::get_Instance()->GetSelectedRow(), 1);
}
} // namespace
