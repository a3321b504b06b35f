// The conditions of window 88's reward rows (what a kind measures, when a target is met, the
// progress texts, the remote value asked for while stale) and the tier handlers of kinds 8 to
// 17: rows from the tier table (a tier without reward set gives no row, orders are tier
// positions, rewards at their own places), the counter progress, collected flags, the end of
// the activity and the claim request.
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "engine/ui/Text.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/TierActivityHandlers.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/data/player/PlayerSlots.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/UnitLevelFixture.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
struct TierSpec
{
    uint32_t target;
    uint16_t rewardSet;
    uint16_t flag;
};

std::string Utf8(System::String* text)
{
    return text == nullptr ? std::string("<null>") : System::String::ToUtf8(text);
}

class TierActivityHandlersTest : public ActivityFeatureTest
{
protected:
    TierActivityHandlersTest()
    {
        RegisterWindow88Classes();
        RegisterActivityWindowClasses();
        Window88Mgr::DestroyInstance();
        // "%1&n%" is argument n of the text's arguments.
        InstallArgumentResolver();
        texts.Set(Window88Mgr::kProgressText, "%1&0%/%1&1%");
        texts.Set(7000, "reach %1&0%");
        DataMgr::get_Instance()->SetServerTime(45000.0); // 2023
    }
    ~TierActivityHandlersTest() override
    {
        TextUtil::SetValueResolver(nullptr);
        Window88Mgr::DestroyInstance();
    }

    // An entry of `kind` whose detail is rule `key` with amounts {a0, a1, a2} and the tiers,
    // ending in `endYear`.
    template <class T>
    T* Handler(int32_t kind, uint16_t key, std::vector<uint32_t> amounts, const std::vector<TierSpec>& tierSpecs,
               int32_t endYear = 2030)
    {
        std::vector<LinkItem> tiers;
        for (const TierSpec& spec : tierSpecs)
            tiers.push_back(LinkItem{spec.target, 7000, spec.rewardSet, spec.flag});
        StoreTierActivity(key, tiers, amounts);
        entry = MakeEntry(kind, key, endYear);
        T* handler = Runtime::New<T>();
        Keep(handler);
        handler->SetEntry(entry);
        return handler;
    }

    // Reward sets 40 and 41 with items at the given places of their 20.
    static void StoreRewardSets(const std::vector<std::pair<int32_t, uint16_t>>& set40,
                                const std::vector<std::pair<int32_t, uint16_t>>& set41)
    {
        auto* records = System::ArrayOf<RewardRecord>::New(2);
        int32_t index = 0;
        for (const auto* placed : {&set40, &set41})
        {
            records->At(index).id = static_cast<uint16_t>(40 + index);
            records->At(index).entries = System::ArrayOf<QuestRewardEntry>::New(20);
            for (const auto& [position, item] : *placed)
                records->At(index).entries->At(position) = QuestRewardEntry{item, 5u, 0};
            ++index;
        }
        DataMgr::get_Instance()->StoreRewardRecords(records);
    }

    Window88Entry* entry = nullptr;
};

TEST_F(TierActivityHandlersTest, ConditionKindsMeasureAndCompare)
{
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    mgr->SetRemoteValue(5);
    struct Case
    {
        int32_t kind;
        int64_t target;
        bool met;
    };
    for (const Case& c : {Case{10, 5, true}, Case{10, 4, false}, Case{10, 6, true}, Case{24, 0, true}, Case{24, -1, true},
                          Case{24, 1, false}, Case{3, 0, false}, Case{1, 0, false}, Case{29, 0, false}, Case{6, 0, true}})
    {
        ProgressHolder* holder = Window88Mgr::EvaluateCondition(c.kind, 0, 0);
        if (c.kind == 24 || c.kind == 3 || c.kind == 1 || c.kind == 29)
        {
            EXPECT_EQ(holder->value, 0u) << c.kind;
        }
        EXPECT_EQ(mgr->IsConditionMet(c.kind, holder, c.target), c.met) << c.kind << "/" << c.target;
    }
    EXPECT_EQ(Window88Mgr::EvaluateCondition(10, 0, 0)->value, 5u);
    // Kind 21: the units other than the main one of at least the type's level.
    StoreUnitLevels({80, 30, 12, 45});
    ProgressHolder* units = Window88Mgr::EvaluateCondition(21, 30, 0);
    EXPECT_EQ(units->value, 2u);
    EXPECT_TRUE(mgr->IsConditionMet(21, units, 2));
    EXPECT_FALSE(mgr->IsConditionMet(21, units, 3));
    EXPECT_EQ(Window88Mgr::EvaluateCondition(21, 30 + 256, 0)->value, 2u); // the type is a byte
    // Kinds 18, 20 and 22: the other units whose character grade, character class or star rank
    // is at least the type; the main unit passes every test and never counts.
    StoreUnitCharacters({{9, 9}, {2, 4}, {5, 1}, {3, 2}});
    for (const auto& [slot, rank] : {std::pair<int32_t, uint8_t>{0, 9}, {1, 1}, {2, 4}, {3, 2}})
    {
        PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(slot);
        row.status = rank;
        PlayerDataMgr::get_Instance()->StoreUnit(slot, row);
    }
    struct Count
    {
        int32_t kind;
        int32_t type;
        uint32_t value;
    };
    for (const Count& c : {Count{18, 3, 2}, Count{18, 6, 0}, Count{20, 2, 2}, Count{20, 0, 3}, Count{22, 2, 2},
                           Count{22, 5, 0}})
        EXPECT_EQ(Window88Mgr::EvaluateCondition(c.kind, c.type, 0)->value, c.value) << c.kind << "/" << c.type;
    // Kind 25: the stored powers of the current formation's members (units 1 and 3 placed).
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (const int32_t slot : {1, 2, 3})
    {
        UnitStats stats;
        stats.power = 100 * slot;
        player->StoreUnitStats(slot, stats);
    }
    player->SetFormationEntry(0, 0, 1);
    player->SetFormationEntry(0, 1, 3 | (1 << 8));
    ProgressHolder* power = Window88Mgr::EvaluateCondition(25, 0, 0);
    EXPECT_EQ(power->value, 400u);
    EXPECT_TRUE(mgr->IsConditionMet(25, power, 400));
    EXPECT_FALSE(mgr->IsConditionMet(25, power, 401));
    // Kind 15: the feature-state notices counted so far (two more after two notices).
    FeatureStateMgr* features = FeatureStateMgr::get_Instance();
    const uint32_t before = Window88Mgr::EvaluateCondition(15, 0, 0)->value;
    features->SetFeatureState(5, 0);
    features->SetFeatureState(16, 63);
    ProgressHolder* notices = Window88Mgr::EvaluateCondition(15, 0, 0);
    EXPECT_EQ(notices->value, before + 2);
    EXPECT_TRUE(mgr->IsConditionMet(15, notices, before + 2));
    EXPECT_FALSE(mgr->IsConditionMet(15, notices, before + 3));
    // Kind 14: one of the player's flags (the flag table; the second flag set does not count).
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x04); // flag 3
    auto* second = System::ArrayOf<uint8_t>::New(1);
    second->At(0) = 0x08; // flag 4 of the second set only
    PlayerDataMgr::get_Instance()->SetFlagSet2(second);
    ProgressHolder* flag = Window88Mgr::EvaluateCondition(14, 0, 0);
    EXPECT_EQ(flag->value, 0u);
    EXPECT_TRUE(mgr->IsConditionMet(14, flag, 3));
    EXPECT_FALSE(mgr->IsConditionMet(14, flag, 4));
    EXPECT_TRUE(mgr->IsConditionMet(14, flag, 3 + 65536)) << "the target is taken as a 16-bit flag id";
    EXPECT_EQ(Utf8(mgr->GetProgressText(14, 3, 0)), "Reached");
    EXPECT_EQ(Utf8(mgr->GetProgressText(14, 4, 0)), "Not reached");
    PlayerDataMgr::DestroyInstance();
    EXPECT_EQ(Utf8(mgr->GetProgressText(10, 4, 0)), "Not reached");
    EXPECT_EQ(Utf8(mgr->GetProgressText(10, 5, 0)), "Reached");
    EXPECT_EQ(Utf8(mgr->GetProgressText(2, 5, 7)), "5/5");
    EXPECT_EQ(Utf8(mgr->GetProgressText(2, 5, 3)), "3/5");
}

TEST_F(TierActivityHandlersTest, ServerCountersFillTheHolderByType)
{
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();
    vars->SetPairVar(4, 6, 9);
    vars->SetShortVar(5, 300);
    vars->SetIntVar(6, 70000);
    struct Case
    {
        int32_t type;
        int32_t id;
        uint32_t value;
        uint32_t second;
    };
    for (const Case& c : {Case{1, 4, 6, 9}, Case{2, 5, 300, 0}, Case{3, 6, 70000, 0}, Case{4, 6, 0, 0}})
    {
        ProgressHolder* holder = Window88Mgr::EvaluateCondition(16, c.type, c.id);
        EXPECT_EQ(holder->value, c.value) << c.type;
        EXPECT_EQ(holder->second, c.second) << c.type;
        EXPECT_EQ(holder->requestType, c.value == 0 ? 0 : c.type);
    }
}

TEST_F(TierActivityHandlersTest, StaleRemoteValueIsAskedForAtEveryEvaluation)
{
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    EXPECT_EQ(Window88Mgr::EvaluateCondition(10, 0, 0)->value, 0u);
    EXPECT_EQ(Window88Mgr::EvaluateCondition(10, 0, 0)->value, 0u);
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/101: 02 12 00");
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/101: 02 12 00");
    mgr->SetRemoteValue(9);
    EXPECT_EQ(Window88Mgr::EvaluateCondition(10, 0, 0)->value, 9u);
}

// The shared progress text and a tier's caption in the composite form ("{0}") are formatted with
// the row's values, for the counter kinds, kind 13 and the condition kinds' progress text alike.
TEST_F(TierActivityHandlersTest, TextsInTheCompositeFormAreFormattedWithTheRowsValues)
{
    texts.Set(Window88Mgr::kProgressText, "{0} of {1}");
    texts.Set(7000, "Tier {0}");
    PlayerDataMgr::get_Instance()->SetCounter(32, 4 << 16);
    StoreRewardSets({{0, 301}}, {});
    auto* counter = Handler<CounterTierHandler>(8, 57, {0, 0, 32}, {{10, 40, 0}});
    counter->Refresh();
    ASSERT_EQ(counter->GetRowCount(), 1);
    EXPECT_EQ(Utf8(counter->GetRow(0).title), "Tier 10");
    EXPECT_EQ(Utf8(counter->GetRow(0).thirdText), "4 of 10");
    Window88Mgr::get_Instance()->SetRemoteValue(5);
    EXPECT_EQ(Utf8(Window88Mgr::get_Instance()->GetProgressText(21, 9, 3)), "3 of 9");
}

TEST_F(TierActivityHandlersTest, CounterTiersKeepTheirPositionsAndCombineTwoCounters)
{
    PlayerDataMgr::get_Instance()->SetCounter(31, 3 << 16);
    PlayerDataMgr::get_Instance()->SetCounter(32, 7 << 16);
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x01); // flag 1 set
    StoreRewardSets({{0, 301}, {3, 302}}, {{5, 303}, {6, 304}});
    const uint32_t progress = 3 * 65536 + 7;
    auto* handler = Handler<CounterTierHandler>(8, 57, {0, 31, 32},
                                                {{3 * 65536, 40, 2}, {10, 0, 0}, {3 * 65536 + 8, 41, 0}, {1, 40, 1}});
    EXPECT_EQ(CounterTierHandler::CombineCounters(31, 32), static_cast<int32_t>(progress));
    handler->Refresh();
    EXPECT_EQ(handler->GetState(), 2);
    ASSERT_EQ(handler->GetRowCount(), 3);
    const ActivityWindowRow first = handler->GetRow(0);
    EXPECT_EQ(first.order, 0);
    EXPECT_EQ(first.state, 1);
    EXPECT_EQ(Utf8(first.title), "reach 196608");
    EXPECT_EQ(Utf8(first.thirdText), "196608/196608");
    EXPECT_EQ(first.rewards[0].kind, 301);
    EXPECT_EQ(first.rewards[1].kind, 0);
    EXPECT_EQ(first.rewards[2].kind, 0);
    EXPECT_EQ(first.rewards[3].kind, 302);
    const ActivityWindowRow unreached = handler->GetRow(1);
    EXPECT_EQ(unreached.order, 2);
    EXPECT_EQ(unreached.state, 0);
    EXPECT_EQ(Utf8(unreached.thirdText), "196615/196616");
    for (const RewardEntry& reward : unreached.rewards)
        EXPECT_EQ(reward.kind, 0);
    EXPECT_EQ(handler->GetRow(2).order, 3);
    EXPECT_EQ(handler->GetRow(2).state, 2);

    // Shown: the rows go to the window sorted (collected last); a click claims its tier.
    handler->Show();
    EXPECT_EQ(Window88Mgr::get_Instance()->GetRowCount(), 3);
    EXPECT_EQ(Window88Mgr::get_Instance()->GetRow(2).order, 3);
    Window88Mgr::get_Instance()->OnRowClicked(1);
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 39 00 01 02");
}

TEST_F(TierActivityHandlersTest, CollectedTierDoesNotRaiseTheState)
{
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x02); // flag 2 set
    auto* handler = Handler<ConditionTierHandler>(13, 60, {6, 0, 0}, {{0, 40, 2}});
    handler->Refresh();
    ASSERT_EQ(handler->GetRowCount(), 1);
    EXPECT_EQ(handler->GetRow(0).state, 2);
    EXPECT_EQ(handler->GetState(), 1);
}

// The time left is written to window 88's heading text when its whole second changes, not each
// frame.
TEST_F(TierActivityHandlersTest, TheTimeLeftIsWrittenOncePerSecond)
{
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* root = NewObject("Wi088Activity");
    NuvraEngine::UI::Text* heading = NewObject("Text1", root)->AddComponent<NuvraEngine::UI::Text>();
    ActivityWindow* window = root->AddComponent<ActivityWindow>();
    window->InitWidgets();
    ASSERT_TRUE(ui->RegisterWindow(ActivityWindow::kWindowId, window));
    // The loaded window hears the pages' changes (its load joins them).
    Window88Mgr::get_Instance()->PageChanges().AddListener(window);
    auto* handler = Handler<ConditionTierHandler>(14, 61, {6, 0, 0}, {{0, 40, 0}});
    constexpr uint32_t kDaysText = 38057; // the days part of the time left
    texts.Set(kDaysText, "{0} days");
    handler->UpdateTime();
    const std::string shown = Utf8(heading->get_text());
    ASSERT_NE(shown.find(" days"), std::string::npos) << shown;
    // A new text would show at once: a time formatted again in the same second shows it.
    texts.Set(kDaysText, "{0} d");
    handler->UpdateTime();
    EXPECT_EQ(Utf8(heading->get_text()), shown) << "the same second formatted again";
    DataMgr::get_Instance()->SetServerTime(45000.0 + 1.5 / 86400.0);
    handler->UpdateTime();
    EXPECT_NE(Utf8(heading->get_text()).find(" d "), std::string::npos) << Utf8(heading->get_text());
    Window88Mgr::get_Instance()->PageChanges().RemoveListener(window);
    UIMgr::ResetStatics();
}

TEST_F(TierActivityHandlersTest, EndedActivityReportsThreeAndMarksItsEntry)
{
    auto* handler = Handler<ConditionTierHandler>(14, 61, {6, 0, 0}, {{0, 40, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 41, 0}},
                                                  2001);
    handler->Refresh();
    EXPECT_EQ(handler->GetState(), 3);
    EXPECT_TRUE(handler->IsExpired());
    ASSERT_EQ(handler->GetRowCount(), 2);
    EXPECT_EQ(handler->GetRow(1).order, 5);
    EXPECT_EQ(handler->GetRow(1).state, 1);

    handler->SetEntry(entry);
    EXPECT_EQ(handler->GetState(), 1);
    handler->UpdateTime();
    EXPECT_EQ(handler->GetState(), 3);

    // The claim of tier 5 of rule key 57.
    auto* other = Handler<ConditionTierHandler>(15, 57, {6, 0, 0}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 41, 0}});
    other->Refresh();
    other->Claim(0);
    other->Claim(1);
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 39 00 01 05");
}
} // namespace
