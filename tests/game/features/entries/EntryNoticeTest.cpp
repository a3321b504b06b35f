// The function menu and the owned-entry notice checks: the seven functions with their levels and
// notices, opening a function (list mode, selection, the window and its arguments, the refusals),
// the level-up, advance, grade, skill and free-action checks over the current lineup with level,
// stage and grade rows from the table writer, the main screen's badge after the prices, and the
// entry windows' cached references with the messages that refresh them (4/22, 4/60), against a
// loopback game server. Texts echo "t" and their id.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/entries/views/UnitListWindow.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/talents/SkillTreeMgr.h"
#include "game/features/talents/views/TalentTreeWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/tables/CountedRowFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_Opened;

class FunctionWindowRecorder final : public WindowBase
{
public:
    void OnShow(System::ArrayOf<int32_t>* args) override
    {
        std::string text = std::to_string(GetWindowId()) + ":";
        for (int32_t i = 0; args != nullptr && i < args->GetLength(); ++i)
            text += (i == 0 ? "" : ",") + std::to_string(args->At(i));
        s_Opened.push_back(text);
    }
    static void RegisterClass(Runtime::ClassBuilder<FunctionWindowRecorder>&) {}
};

// Rows: 0 the head (entry 3, a head kind, level 20), 1 entry 301 level 5, 2 entry 301 level 20,
// 3 entry 302 level 4 (not in the lineup). The current lineup (formation 0) holds rows 0, 1, 2.
class EntryNoticeTest : public ApiTest
{
protected:
    EntryNoticeTest() : texts("t")
    {
        if (!Runtime::ClassOf<FunctionWindowRecorder>()->IsRegistered())
            Runtime::RegisterClass<FunctionWindowRecorder, WindowBase>(
                Runtime::MetadataRegistry::CreateImage("EntryNoticeTests.dll"), "Tests", "FunctionWindowRecorder");
        Reset();
        TextUtil::SetTextSource(&texts);
        s_Opened.clear();
        EntryRecord records[3] = {};
        records[0].id = 3;
        records[0].treeClass = 2;
        records[1].id = 301;
        records[2].id = 302;
        records[2].pathFlag = 1;
        LineupTables::get_Instance()->StoreEntries(records, 3);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        StoreRow(0, 3, 20);
        StoreRow(1, 301, 5);
        StoreRow(2, 301, 20);
        StoreRow(3, 302, 4);
        player->SetUnitCount(4);
        player->ResetFormations();
        player->SetCurrentFormation(0);
        for (int32_t i = 0; i < 3; ++i)
            player->SetFormationEntry(0, i, static_cast<uint16_t>(i | (i << 8)));

        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        UIMgr::ClearNavigationStack();
        tip = NewObject("Tip")->AddComponent<TipWindow>();
        ui->RegisterWindow(TipWindow::kWindowId, tip);
        for (int32_t id : {22, 25, 27, 33, 131})
            ui->RegisterWindow(id, NewObject("FunctionWindow")->AddComponent<FunctionWindowRecorder>());
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        EntryListMgr::RegisterHandlers();
        PlayerDataHandlers::Register();
        PlayerDataHandlers::SetTreePointsListener(&EntryListMgr::OnTreePointsStored);
    }
    ~EntryNoticeTest() override
    {
        PlayerDataHandlers::SetTreePointsListener(nullptr);
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        UIMgr::ClearNavigationStack();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        for (void (*destroy)() :
             {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &LineupMgr::DestroyInstance,
              &LineupTables::DestroyInstance, &EntryRuleTables::DestroyInstance, &PaidActionMgr::DestroyInstance,
              &PromptMgr::DestroyInstance, &EntryListMgr::DestroyInstance, &FunctionMenuMgr::DestroyInstance,
              &SkillTreeMgr::DestroyInstance, &PlayerVarMgr::DestroyInstance, &BagMgr::DestroyInstance})
            destroy();
    }
    static void StoreRow(int32_t slot, uint16_t id, uint16_t level, uint8_t grade = 0, uint8_t stage = 0)
    {
        PlayerRow row{};
        row.dataId = id;
        row.valueA = level;
        row.status = grade;
        row.valuesB[3] = stage;
        PlayerDataMgr::get_Instance()->StoreUnit(slot, row);
    }
    static void SetAmounts(uint32_t a, uint32_t b)
    {
        PlayerDataMgr::get_Instance()->SetResourceAmount(3, a);
        PlayerDataMgr::get_Instance()->SetResourceAmount(1, b);
    }
    template <class Row>
    static void LoadRules(EntryRuleTable table, const std::vector<Row>& rows)
    {
        const std::vector<uint8_t> file = CountedRowFile(rows);
        ASSERT_TRUE(EntryRuleTables::get_Instance()->LoadTable(table, file.data(), file.size()));
    }
    static StageRecord Stage(uint8_t stage, uint8_t blocked, uint8_t tier, uint8_t level,
                             std::vector<EntryRequirement> needs)
    {
        StageRecord record{};
        record.stage = stage;
        record.blocked = blocked;
        record.tier = tier;
        record.requiredLevel = level;
        for (size_t i = 0; i < needs.size(); ++i)
            record.requirements[i] = needs[i];
        return record;
    }
    std::string Tip() const { return tip->GetTipText() == nullptr ? "<none>" : tip->GetTipText()->ToUtf8(); }
    void Receive(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body, const std::function<bool()>& done)
    {
        ASSERT_TRUE(server.SendFrame(group, subtype, body));
        ASSERT_TRUE(NetTest::PumpUntil(done, 2000));
    }

    EchoTextSource texts;
    TipWindow* tip = nullptr;
    LoopbackGameServer server;
};
} // namespace

TEST_F(EntryNoticeTest, TheSevenFunctionsWithTheirLevelsAndNotices)
{
    FunctionMenuMgr* menu = FunctionMenuMgr::get_Instance();
    System::ArrayOf<FunctionMenuRow>* rows = menu->GetRows();
    ASSERT_EQ(rows->GetLength(), FunctionMenuMgr::kRowCount);
    EXPECT_EQ(menu->GetRows(), rows) << "built once";
    const int32_t keys[] = {20826, 20244, 21452, 20714, 21033, 21578, 20766};
    const int32_t modes[] = {1, 0, 2, 2, 1, 0, 1};
    const uint8_t levels[] = {0, 9, 10, 17, 19, 22, 26};
    for (int32_t i = 0; i < FunctionMenuMgr::kRowCount; ++i)
    {
        EXPECT_EQ(rows->At(i).NameTextId, keys[i]);
        EXPECT_EQ(rows->At(i).ListMode, modes[i]);
        EXPECT_EQ(menu->GetRequiredLevel(keys[i]), levels[i]);
        EXPECT_NE(rows->At(i).SpriteName, nullptr);
    }
    EXPECT_EQ(menu->GetRequiredLevel(12345), 0);
    EXPECT_FALSE(menu->CheckNotice(12345));
    menu->SetNotice(21033, true);
    menu->SetNotice(12345, true);
    EXPECT_TRUE(rows->At(4).NoticeFlag);
    menu->ClearNotices();
    EXPECT_FALSE(rows->At(4).NoticeFlag);
}

TEST_F(EntryNoticeTest, OpeningAFunctionPreparesTheListSelectsAndOpensItsWindow)
{
    FunctionMenuMgr* real = FunctionMenuMgr::get_Instance();
    // Each opening starts from an empty navigation stack (opening the window on top goes back).
    struct Opener
    {
        FunctionMenuMgr* menu;
        void OpenFunction(int32_t key, bool reselect)
        {
            UIMgr::ClearNavigationStack();
            menu->OpenFunction(key, reselect);
        }
    } opener{real};
    Opener* menu = &opener;
    EntryListMgr* lists = EntryListMgr::get_Instance();
    // 21033 without reselect keeps the selected row; with none selected the list's first row.
    lists->SetSelectedRow(3);
    menu->OpenFunction(21033, false);
    EXPECT_EQ(s_Opened.back(), "25:3");
    lists->SetSelectedRow(0);
    menu->OpenFunction(20766, false);
    EXPECT_EQ(s_Opened.back(), "27:" + std::to_string(lists->GetEntryAt(0)));
    EXPECT_NE(lists->GetEntryAt(0), 0) << "mode 1 leaves row 0 out";

    // The advance function reselects the second row while the player holds id 10009.
    menu->OpenFunction(20244, true);
    EXPECT_EQ(s_Opened.back(), "22:1,1");
    EXPECT_EQ(lists->GetSelectedRow(), lists->GetEntryAt(0));
    PlayerDataMgr::get_Instance()->PutRow({10009, 0});
    menu->OpenFunction(20244, true);
    EXPECT_EQ(lists->GetSelectedRow(), lists->GetEntryAt(1));
    menu->OpenFunction(20826, false);
    EXPECT_EQ(s_Opened.back(), "22:0,0");
    menu->OpenFunction(21578, true);
    EXPECT_EQ(s_Opened.back(), "22:2,1");
    menu->OpenFunction(21452, false);
    EXPECT_EQ(s_Opened.back(), "131:0");
    menu->OpenFunction(20714, false);
    EXPECT_EQ(s_Opened.back(), "33:0");

    // A head entry without a tree refuses; an unknown key rebuilds and opens nothing.
    EntryRecord head{};
    head.id = 3;
    head.treeClass = 9;
    LineupTables::get_Instance()->StoreEntries(&head, 1);
    const size_t opened = s_Opened.size();
    menu->OpenFunction(20714, false);
    EXPECT_EQ(Tip(), "t980074");
    menu->OpenFunction(4242, false);
    EXPECT_EQ(s_Opened.size(), opened);

    // Mode 1 over a list of row 0 alone: text 980075 and nothing opened.
    PlayerDataMgr::get_Instance()->SetUnitCount(1);
    menu->OpenFunction(21033, true);
    EXPECT_EQ(Tip(), "t980075");
    EXPECT_EQ(s_Opened.size(), opened);
}

TEST_F(EntryNoticeTest, LevelUpAdvanceAndGradeChecks)
{
    EntryListMgr* lists = EntryListMgr::get_Instance();
    LevelRecord five{};
    five.level = 5;
    five.requiredAmount = 300;
    LoadRules(EntryRuleTable::Levels, std::vector<LevelRecord>{five});
    SetAmounts(0, 299);
    EXPECT_FALSE(lists->CanLevelUpRow(1)) << "amount B below the level's need";
    SetAmounts(0, 300);
    EXPECT_TRUE(lists->CanLevelUpRow(1)) << "a per-level price of 0 always passes";
    lists->SetPerLevelPrice(10);
    EXPECT_FALSE(lists->CanLevelUpRow(1));
    SetAmounts(50, 300);
    EXPECT_TRUE(lists->CanLevelUpRow(1));
    EXPECT_FALSE(lists->CanLevelUpRow(2)) << "a row at the player level";

    // Stage 1 of a row other than 0 checks stage 2; row 0 checks stage 101. Two any-row places:
    // one other row of the same id meets the first only.
    const EntryRequirement any{EntryListMgr::kAnyOtherRow, 0, 0};
    const EntryRequirement free{600, 0, 0};
    LoadRules(EntryRuleTable::Stages, std::vector<StageRecord>{Stage(2, 0, 0, 10, {any, any, free, free}),
                                                               Stage(101, 0, 0, 10, {free, free, free, free}),
                                                               Stage(0, 0, 0, 0, {})});
    SetAmounts(999, 0);
    StoreRow(1, 301, 5, 0, 1);
    EXPECT_FALSE(EntryListMgr::CanAdvanceRow(1, true)) << "amount A below 1000";
    SetAmounts(1000, 0);
    EXPECT_FALSE(EntryListMgr::CanAdvanceRow(1, true)) << "one other row of id 301 for two places";
    StoreRow(3, 301, 4);
    EXPECT_TRUE(EntryListMgr::CanAdvanceRow(1, true));
    for (int32_t place : {0, 1})
        lists->SetReservedRow(EntryListMgr::kNotInLineup, place);
    EXPECT_FALSE(EntryListMgr::CanAdvanceRow(1, false)) << "the reserved rows are empty";
    for (int32_t place : {0, 1})
        lists->SetReservedRow(7, place);
    EXPECT_TRUE(EntryListMgr::CanAdvanceRow(1, false));
    StoreRow(0, 3, 20, 0, 1);
    EXPECT_TRUE(EntryListMgr::CanAdvanceRow(0, true)) << "row 0 at stage 1 checks stage 101";
    StoreRow(0, 3, 8, 0, 1);
    EXPECT_FALSE(EntryListMgr::CanAdvanceRow(0, true)) << "below the advance function's level 9";

    // Grades: 7 is the top; the next grade's row is keyed grade + 1 (+ 100 for head-kind ids, as
    // the star page reads it); 0xFFFF places need rows of the entry's id (itself counted), id 0
    // places always pass.
    GradeRequirementRecord grade{};
    grade.key = 3;
    grade.requirements[0] = any;
    grade.requirements[1] = any;
    grade.requirements[2] = {0, 0, 0};
    grade.requirements[3] = {0, 0, 0};
    GradeRequirementRecord head = grade;
    head.key = 103;
    GradeRequirementRecord plainKey = grade;
    plainKey.key = 4;
    plainKey.requirements[2] = any;
    LoadRules(EntryRuleTable::GradeRequirements, std::vector<GradeRequirementRecord>{grade, head, plainKey});
    StoreRow(3, 302, 4, 2);
    EXPECT_FALSE(lists->CanRaiseGrade(3)) << "one row of id 302 for two places";
    StoreRow(2, 302, 4, 2);
    EXPECT_TRUE(lists->CanRaiseGrade(3)) << "grade 2 reads the row of key 3";
    StoreRow(3, 302, 4, 7);
    EXPECT_FALSE(lists->CanRaiseGrade(3));
    StoreRow(3, 302, 4, 4);
    EXPECT_FALSE(lists->CanRaiseGrade(3)) << "no requirement row for grade 4 (key 5)";
    StoreRow(3, 302, 4, 3);
    EXPECT_FALSE(lists->CanRaiseGrade(3)) << "grade 3 reads key 4's three places of the same id, not key 3's two";
    StoreRow(4, 5, 4, 2);
    StoreRow(5, 5, 4, 2);
    EXPECT_TRUE(lists->CanRaiseGrade(4)) << "a head-kind id at grade 2 reads key 103";
}

TEST_F(EntryNoticeTest, NoticesNeedTheCurrentLineupAndMarkTheFunctions)
{
    EntryListMgr* lists = EntryListMgr::get_Instance();
    FunctionMenuMgr* menu = FunctionMenuMgr::get_Instance();
    SetAmounts(0, 0);
    // Row 3 could level up (level 4 below 20, nothing needed) but is not in the lineup.
    EXPECT_TRUE(lists->CanLevelUpRow(3));
    EXPECT_FALSE(lists->EntryHasNotice(3, true));
    EXPECT_FALSE(menu->GetRows()->At(0).NoticeFlag);
    EXPECT_TRUE(lists->EntryHasNotice(1, false));
    EXPECT_TRUE(menu->GetRows()->At(0).NoticeFlag);
    EXPECT_TRUE(lists->AnyLineupEntryHasNotice());
    EXPECT_TRUE(menu->CheckNotice(20826));

    // Rule B: the head level 8 refuses whatever the lineup; amount A must be above 1000.
    const EntryRequirement free{600, 0, 0};
    LoadRules(EntryRuleTable::Stages, std::vector<StageRecord>{Stage(1, 0, 0, 0, {free, free, free, free}),
                                                               Stage(2, 0, 0, 0, {free, free, free, free})});
    SetAmounts(1001, 0);
    StoreRow(0, 3, 8);
    EXPECT_FALSE(menu->CheckNotice(20244));
    StoreRow(0, 3, 9);
    EXPECT_TRUE(menu->CheckNotice(20244));
    SetAmounts(1000, 0);
    EXPECT_FALSE(menu->CheckNotice(20244));

    // The free action: a free count, its price and level 19.
    PaidActionMgr::get_Instance()->SetEntry(29, 1, 50, 0, 0);
    SetAmounts(50, 0);
    EXPECT_FALSE(lists->CanUseFreeAction()) << "no free count";
    lists->OnFreeCountPair(1, 2);
    EXPECT_FALSE(lists->CanUseFreeAction()) << "level 9 below 19";
    StoreRow(0, 3, 19);
    EXPECT_TRUE(lists->CanUseFreeAction());
    SetAmounts(49, 0);
    EXPECT_FALSE(menu->CheckNotice(21033));
}

TEST_F(EntryNoticeTest, SkillSlotsPlacesAndSkillUpgrades)
{
    struct SlotCase
    {
        uint8_t position, grade;
        bool open;
    };
    for (const SlotCase c : {SlotCase{2, 4, true}, SlotCase{3, 4, false}, SlotCase{5, 5, false}, SlotCase{5, 6, true},
                             SlotCase{1, 0, true}})
        EXPECT_EQ(EntryListMgr::IsSkillSlotOpen(c.position, c.grade), c.open) << int(c.position) << "/" << int(c.grade);
    EXPECT_EQ(EntryListMgr::GradeForSkillSlot(3), 5);
    EXPECT_EQ(EntryListMgr::PlacesForLevel(0), 5) << "six zero thresholds";
    EXPECT_EQ(EntryListMgr::UnlockedLineupPlaces(), 5);
    EXPECT_TRUE(EntryListMgr::Negate(false));

    // Row 1 (level 5): skill 0 at level 2 costs 200 to raise; skill 2 stays closed at grade 0.
    EntryListMgr* lists = EntryListMgr::get_Instance();
    PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(1);
    row.pairs[0] = {70, 2};
    row.pairs[2] = {72, 1};
    bool isShort = false;
    SetAmounts(199, 0);
    EXPECT_FALSE(lists->CanUpgradeSkill(row, 0, 0, isShort));
    EXPECT_TRUE(isShort);
    SetAmounts(200, 0);
    EXPECT_TRUE(lists->CanUpgradeSkill(row, 0, 0, isShort));
    EXPECT_FALSE(isShort);
    EXPECT_FALSE(lists->CanUpgradeSkill(row, 2, 0, isShort));
    EXPECT_FALSE(isShort) << "a closed slot is not a shortage";
    // Raising the selected skill by 2 costs 200 + 300; its base is then 4, needing 400 more.
    EXPECT_EQ(lists->SelectedSkillCost(row, 2), 500u);
    EXPECT_EQ(lists->SelectedSkillCost(row, 0), 0u);
    SetAmounts(899, 0);
    EXPECT_FALSE(lists->CanUpgradeSkill(row, 0, 2, isShort));
    SetAmounts(900, 0);
    EXPECT_TRUE(lists->CanUpgradeSkill(row, 0, 2, isShort));
    EXPECT_FALSE(lists->CanUpgradeSkill(row, 0, 3, isShort)) << "base 5 reaches the row's level";
    PlayerDataMgr::get_Instance()->StoreUnit(1, row);
    EXPECT_EQ(lists->FirstLineupRowWithSkillUpgrade(), 1);
}

TEST_F(EntryNoticeTest, AnEmptyOpenPlaceWantsAFreeRowOfANewClass)
{
    EntryListMgr* lists = EntryListMgr::get_Instance();
    // Places 0 to 2 hold rows 0, 1, 2 (entries 3, 301, 301); row 3 (entry 302) is free.
    EntryRecord records[3] = {};
    records[0].id = 3;
    records[0].classId = 30;
    records[1].id = 301;
    records[1].classId = 31;
    records[2].id = 302;
    records[2].classId = 31;
    LineupTables::get_Instance()->StoreEntries(records, 3);
    EXPECT_FALSE(lists->LineupHasFillablePlace()) << "entry 302 is of class 31, which the lineup holds";
    records[2].classId = 32;
    LineupTables::get_Instance()->StoreEntries(records, 3);
    EXPECT_TRUE(lists->LineupHasFillablePlace());
    PlayerDataMgr::get_Instance()->SetInFormation(3, 2);
    EXPECT_FALSE(lists->LineupHasFillablePlace()) << "a busy row";
    PlayerDataMgr::get_Instance()->SetInFormation(3, 0);
    PlayerDataMgr::get_Instance()->SetFormationEntry(0, 0, 0xFFFF);
    EXPECT_FALSE(lists->LineupHasFillablePlace()) << "the lineup is not led by row 0";
}

TEST_F(EntryNoticeTest, TheSkillTreeRuleWalksTheHeadEntrysTalents)
{
    // Tree class 2 (the head entry's): slot 1 of tab 0 at level 3 of 5; slot 2 needs slot 1 at
    // level 4; a node of class 3 does not count. Levels 0 to 2 spent 1 + 1 + 1 points.
    TalentEntry nodes[3] = {};
    nodes[0] = TalentEntry{1, 2, 0, 0, 1, 0, 0, 5, {}, 0};
    nodes[1] = TalentEntry{2, 2, 0, 0, 2, 0, 0, 5, {{1, 4}}, 0};
    nodes[2] = TalentEntry{3, 3, 0, 0, 3, 0, 0, 9, {}, 0};
    LoadRules(EntryRuleTable::TalentEntries, std::vector<TalentEntry>(nodes, nodes + 3));
    auto* levels = System::ArrayOf<uint8_t>::New(3);
    levels->At(0) = 3;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetTalentTable(0, levels);
    FunctionMenuMgr* menu = FunctionMenuMgr::get_Instance();
    struct Case
    {
        int32_t points;
        uint32_t amount;
        uint16_t headLevel;
        bool notice;
        const char* why;
    };
    for (const Case& c : {Case{5, 8000, 20, true, "level 3 paid by 2 points and 8000"},
                          Case{5, 7999, 20, false, "a level-3 node needs 8000"},
                          Case{4, 9000, 20, false, "1 point left of the 2 that level 3 costs"},
                          Case{5, 8000, 16, false, "below the function's level 17"}})
    {
        player->SetCounter(SkillTreeMgr::kPointCounter, c.points);
        SetAmounts(c.amount, 0);
        StoreRow(0, 3, c.headLevel);
        EXPECT_EQ(menu->CheckNotice(20714), c.notice) << c.why;
    }
    // Slot 2 once slot 1 reaches level 4 (its own level 0 costs 1 and needs 2000).
    levels->At(0) = 5;
    StoreRow(0, 3, 20);
    player->SetCounter(SkillTreeMgr::kPointCounter, 30);
    SetAmounts(2000, 0);
    EXPECT_TRUE(menu->CheckNotice(20714)) << "slot 1 is at its highest level; slot 2 is open";
    // A stored level past the ten point costs (a node of 20 levels at level 12) has no next cost.
    nodes[1].prereqs[0] = {};
    nodes[1].maxLevel = 20;
    LoadRules(EntryRuleTable::TalentEntries, std::vector<TalentEntry>(nodes, nodes + 2));
    levels->At(1) = 12;
    SetAmounts(100000, 0);
    EXPECT_FALSE(menu->CheckNotice(20714)) << "slot 1 at its highest level, slot 2 past the costs";
    // Past 65535 spent points nothing is left of any total (tab 1's levels, one at 8 and 2730 at
    // 10, spend 65535; slot 1 of tab 0 at level 1 one more); nor of a total below what was spent.
    levels->At(0) = 1;
    levels->At(1) = 0;
    LoadRules(EntryRuleTable::TalentEntries, std::vector<TalentEntry>(nodes, nodes + 2));
    auto* many = System::ArrayOf<uint8_t>::New(2731);
    for (int32_t i = 0; i < many->GetLength(); ++i)
        many->At(i) = i == 0 ? 8 : 10;
    struct SpentCase
    {
        System::ArrayOf<uint8_t>* tab1;
        int32_t points;
        bool notice;
        const char* why;
    };
    for (const SpentCase& c : {SpentCase{nullptr, 3, true, "1 point spent of 3: slot 1's level 1 costs 1"},
                               SpentCase{many, 65535, false, "65536 spent of 65535, not 0 after a 16-bit wrap"},
                               SpentCase{many, 60, false, "65536 spent of 60"},
                               SpentCase{nullptr, 0, false, "1 spent of 0: no points left, not 2^32 - 1"}})
    {
        player->SetTalentTable(1, c.tab1);
        player->SetCounter(SkillTreeMgr::kPointCounter, c.points);
        EXPECT_EQ(menu->CheckNotice(20714), c.notice) << c.why;
    }
    player->SetTalentTable(1, nullptr);
    EntryRecord head{};
    head.id = 3;
    head.treeClass = 9;
    LineupTables::get_Instance()->StoreEntries(&head, 1);
    levels->At(1) = 0;
    EXPECT_FALSE(menu->CheckNotice(20714)) << "class 9 has no tree";
}

TEST_F(EntryNoticeTest, TheBadgeFollowsTheNoticesOnceThePricesAreKnown)
{
    auto* badge = NewObject("Badge");
    badge->SetActive(true);
    SetAmounts(0, 0);
    StoreRow(1, 301, 20);
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    for (int32_t id : {112, 113, 114, 115, 116, 117})
        paid->SetEntry(static_cast<uint8_t>(id), 1, 0, 0, 0);
    FunctionMenuMgr::get_Instance()->RefreshHudBadge(badge);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/60:");
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/106: 01 1d");
    EXPECT_EQ(NetTest::NextSentFrame(server).substr(0, 8), "3/30: 01");
    EXPECT_TRUE(badge->get_activeSelf()) << "nothing changes before the price of 132";
    // The reply: no function has a notice (row 1 is at the player level); the per-level price
    // is the price of 132 over the head level.
    std::vector<uint8_t> entries{1, 132, 0, 0, 1, 0xC8, 0, 0, 0};
    entries.insert(entries.end(), 7 + 8 + 4, 0);
    Receive(3, 30, entries, [] { return EntryListMgr::get_Instance()->GetPerLevelPrice() != 0; });
    EXPECT_EQ(EntryListMgr::get_Instance()->GetPerLevelPrice(), 200u / 20);
    EXPECT_FALSE(badge->get_activeSelf());

    // With every price known the refresh finishes at once: row 1 can level up now.
    StoreRow(1, 301, 5);
    SetAmounts(50, 0);
    FunctionMenuMgr::get_Instance()->RefreshHudBadge(badge);
    EXPECT_TRUE(badge->get_activeSelf());
    EXPECT_TRUE(FunctionMenuMgr::get_Instance()->GetRows()->At(0).NoticeFlag);
}

TEST_F(EntryNoticeTest, CachedWindowsAndTheMessagesThatRefreshThem)
{
    UIMgr* ui = UIMgr::get_Instance();
    EXPECT_EQ(EntryWindow15(), nullptr);
    auto* training = NewObject("Window15")->AddComponent<UnitTrainingWindow>();
    // Initialized as a loaded window is before its registration: it hears the lists' events.
    training->OnInit();
    ASSERT_TRUE(ui->RegisterWindow(UnitTrainingWindow::kWindowId, training));
    ui->RegisterWindow(UnitListWindow::kWindowId, NewObject("NotAList")->AddComponent<FunctionWindowRecorder>());
    EXPECT_EQ(EntryWindow15(), training);
    EXPECT_EQ(EntryWindow16(), nullptr) << "a window of another class";
    EXPECT_EQ(TalentTreeWindow::FindForEntryLists(), nullptr);

    // 4/22: result 1 starts the hold over; any other result leaves it.
    training->SetHoldState(1);
    Receive(4, 22, {0}, [] { return true; });
    Receive(4, 22, {}, [] { return true; });
    NetTest::PumpUntil([] { return false; }, 50);
    EXPECT_EQ(training->GetHoldState(), 1);
    Receive(4, 22, {1}, [training] { return training->GetHoldState() == UnitTrainingWindow::kHoldResetRequested; });

    // 4/60: the point total less what the talent levels spent (levels 2 and 1: 2 + 1).
    auto* levels = System::ArrayOf<uint8_t>::New(3);
    levels->At(0) = 2;
    levels->At(2) = 1;
    PlayerDataMgr::get_Instance()->SetTalentTable(1, levels);
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 4321);
    NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
    UIMgr::Attach(NewObject("UIMgr2"));
    auto* tree = NewObject("Window33")->AddComponent<TalentTreeWindow>();
    tree->remainingPointsText = NewObject("Points")->AddComponent<NuvraEngine::UI::Text>();
    tree->currencyText = NewObject("Currency")->AddComponent<NuvraEngine::UI::Text>();
    tree->OnInit();
    ASSERT_TRUE(UIMgr::get_Instance()->RegisterWindow(TalentTreeWindow::kWindowId, tree));
    Receive(4, 60, {10, 0}, [] { return SkillTreeMgr::GetPointTotal() == 10; });
    EXPECT_EQ(tree->remainingPointsText->get_text()->ToUtf8(), "7");
    EXPECT_EQ(tree->currencyText->get_text()->ToUtf8(), "4321");
    Receive(4, 60, {2, 0}, [] { return SkillTreeMgr::GetPointTotal() == 2; });
    EXPECT_EQ(tree->remainingPointsText->get_text()->ToUtf8(), TalentTreeWindow::kOverspentText);

    // A destroyed window 15 is looked up again once another is registered.
    NuvraEngine::Object::DestroyImmediate(training->get_gameObject());
    EXPECT_EQ(EntryWindow15(), nullptr);
    auto* again = NewObject("Window15b")->AddComponent<UnitTrainingWindow>();
    ASSERT_TRUE(UIMgr::get_Instance()->RegisterWindow(UnitTrainingWindow::kWindowId, again));
    EXPECT_EQ(EntryWindow15(), again);

    // Window 22 takes its mode from the first argument.
    auto* upgrade = NewObject("Window22")->AddComponent<UnitUpgradeWindow>();
    upgrade->OnShow(nullptr);
    EXPECT_EQ(upgrade->get_Mode(), UnitUpgradeMode::Level);
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 2;
    upgrade->OnShow(args);
    EXPECT_EQ(upgrade->get_Mode(), UnitUpgradeMode::Star);
    args->At(0) = 5;
    upgrade->OnShow(args);
    EXPECT_EQ(upgrade->get_Mode(), UnitUpgradeMode::Star);
}
