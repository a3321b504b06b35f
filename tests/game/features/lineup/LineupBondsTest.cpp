// The bond rules and the lineup's strength and bond notices: the bond conditions by kind over
// unit, item, bond and hero-profile rows, the filter and the in-lineup test, the skill and effect
// texts, the recalculation's notices (text 65999 in member order) and strength change, and the
// assist entries' multipliers.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/LineupTables.h"
#include "tests/game/data/LineupTableFixtures.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/lineup/BondRules.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Roster slot s (1-6) holds template 10 + s; templates 11-16 have kind keys 1-6 and category
// bytes 7, 7, 8, 7, 7, 7; template 13's profile has second category 3. Template 11 lists the
// bonds 101-106, 108 and 109, one per condition kind, all holding for slot 1 in the lineup
// (slots 1, 2, 3, item index 0); template 12 lists 107 (kind 8 with parameter 0) and template
// 14 the bonds 110 (kind 2) and 111 (kind 1). Player items: 0 id 710 (category 40), 1 id 700
// (series 55); item 701 has series 55. Template 13 lists 111 as its second bond.
class LineupBondsTest : public ApiTest
{
protected:
    LineupBondsTest() : texts("t")
    {
        Reset();
        RegisterPromptViewClasses();
        RegisterLineupClasses();
        TextUtil::SetTextSource(&texts);
        texts.Set(65999, "{0}: {1}");
        texts.Set(20262, "{0}+{1}");
        texts.Set(20437, "skill1 {0}");
        texts.Set(20438, "skill0 {0}");
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("Tips");
        holder->SetActive(false);
        tip = holder->AddComponent<TipWindow>();
        ui->RegisterWindow(TipWindow::kWindowId, tip);

        ScannedRows<BattleUnitRow> units;
        const uint8_t categories[] = {7, 7, 8, 7, 7, 7};
        for (uint16_t i = 0; i < 6; ++i)
        {
            BattleUnitRow row{};
            row.Init(0);
            row.id = static_cast<uint16_t>(11 + i);
            row.value2 = static_cast<uint16_t>(1 + i);
            row.value3 = categories[i];
            units.push_back(row);
        }
        FreshDataMgr()->StoreBattleUnitRows(LoadedRows<BattleUnitRow>("DataTable25", units));
        StoreItems();
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        for (uint8_t slot = 1; slot <= 6; ++slot)
        {
            PlayerRow unit{};
            unit.dataId = static_cast<uint16_t>(10 + slot);
            unit.valueA = 1;
            player->StoreUnit(slot, unit);
        }
        PlayerRow first = player->GetUnitRow(1);
        first.pairs[0] = PlayerRowPair{900, 1};
        first.pairs[1] = PlayerRowPair{901, 1};
        first.valuesB[3] = 9;
        player->StoreUnit(1, first);
        player->ResetFormations();
        player->SetBagCapacity(0);
        const uint16_t ids[] = {710, 700};
        for (int32_t i = 0; i < 2; ++i)
        {
            PlayerRowRecord row = PlayerRowRecord::NewRow();
            row.id = ids[i];
            player->SetItemRow(i, row);
        }
        StoreBonds();
    }
    ~LineupBondsTest() override
    {
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LineupMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        PromptMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        FloatTextMgr::DestroyInstance();
    }

    static void StoreItems()
    {
        ScannedRows<ItemRow> items;
        for (const auto& [id, category, series] : std::vector<std::tuple<uint16_t, uint16_t, uint16_t>>{
                 {700, 0, 55}, {701, 0, 55}, {702, 0, 56}, {710, 40, 0}})
        {
            ItemRow row{};
            row.Init(0);
            row.id = id;
            row.nameText = 8000u + id;
            row.value15 = category;
            row.value16 = series;
            items.push_back(row);
        }
        auto* array = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            array->At(static_cast<int32_t>(i)) = items[i];
        DataMgr::get_Instance()->StoreItemRows(array);
    }

    static BondRecord Bond(uint16_t id, uint8_t kind, std::vector<uint16_t> parameters)
    {
        BondRecord bond{};
        bond.id = id;
        bond.conditionKind = kind;
        for (size_t i = 0; i < parameters.size(); ++i)
            bond.parameters[i] = parameters[i];
        bond.nameTextId = 5000u + id;
        return bond;
    }

    static HeroProfileRow Profile(uint16_t templateId, std::vector<uint16_t> bonds, uint8_t secondCategory = 0)
    {
        HeroProfileRow row{};
        row.templateId = templateId;
        row.secondCategory = secondCategory;
        row.nameTextId = 6000u + templateId;
        for (size_t i = 0; i < bonds.size(); ++i)
            row.bondIds[i] = bonds[i];
        return row;
    }

    static void StoreBonds()
    {
        PlayerRow first = PlayerDataMgr::get_Instance()->GetUnitRow(1);
        uint8_t bytes[PlayerRow::kWireSize];
        first.Write(bytes);
        BondGateRow gate{};
        gate.bytes[0] = bytes[52];
        gate.bytes[2] = 5;
        const BondRecord bonds[] = {Bond(101, 1, {12}),    Bond(102, 3, {7, 2}), Bond(103, 5, {900, 0, 901}),
                                    Bond(104, 2, {700}),   Bond(105, 4, {3, 1}), Bond(106, 6, {40}),
                                    Bond(107, 8, {0}),     Bond(108, 8, {701}),  Bond(109, 7, {5}),
                                    Bond(110, 2, {702}),   Bond(111, 1, {11}),   Bond(101, 5, {1})};
        ASSERT_TRUE(LoadLineupRows(LineupTable::Bonds, bonds, 12));
        const HeroProfileRow profiles[] = {Profile(11, {101, 102, 103, 104, 105, 106, 108, 109}), Profile(12, {107}),
                                           Profile(13, {0, 111}, 3), Profile(14, {110, 111})};
        ASSERT_TRUE(LoadLineupRows(LineupTable::HeroProfiles, profiles, 4));
        ASSERT_TRUE(LoadLineupRows(LineupTable::BondGates, &gate, 1));
    }

    static Lineup Members(std::vector<std::pair<uint8_t, uint8_t>> members, int32_t item = -1)
    {
        Lineup lineup;
        lineup.item = item;
        for (size_t e = 0; e < members.size(); ++e)
            lineup.members[e] = LineupMember{members[e].first, members[e].second};
        return lineup;
    }

    static void Formation(int32_t f, const Lineup& lineup)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetFormationValue(f, lineup.item);
        for (int32_t e = 0; e < 6; ++e)
            player->SetFormationEntry(f, e, lineup.members[e].Value());
    }

    std::vector<std::string> Tips() const
    {
        std::vector<std::string> shown;
        for (int32_t i = 0; i < tip->GetFloatQueueCount(); ++i)
            shown.push_back(tip->GetFloatQueued(i)->ToUtf8());
        return shown;
    }

    EchoTextSource texts;
    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
};

const int16_t kAttached[] = {1, -1};

uint8_t Evaluated(uint8_t slot, uint8_t filter, const Lineup& lineup, uint8_t start = 0)
{
    uint8_t mask = start;
    BondRules::get_Instance()->Evaluate(mask, slot, filter, kAttached, 2, &lineup);
    return mask;
}
} // namespace

TEST_F(LineupBondsTest, EveryConditionKindHoldsForTheHeroInTheLineup)
{
    const Lineup lineup = Members({{1, 0}, {2, 1}, {3, 2}}, 0);
    EXPECT_EQ(Evaluated(1, 0, lineup), 0xFF);
    // A filter keeps only its kind: kind 3 is bond 1 (bit 1), kind 5 bond 2, kind 7 bond 7.
    struct Case
    {
        uint8_t filter;
        uint8_t mask;
    };
    for (const Case& c : {Case{3, 0x02}, Case{5, 0x04}, Case{7, 0x80}, Case{6, 0x20}, Case{9, 0x00}})
        EXPECT_EQ(Evaluated(1, c.filter, lineup, 0xFF), c.mask) << int(c.filter);
}

TEST_F(LineupBondsTest, ConditionsFailOneByOne)
{
    // Without slot 2 (the kind-2 hero) kind 1 fails, and with one hero of category 7 kind 3.
    EXPECT_EQ(Evaluated(1, 0, Members({{1, 0}, {3, 2}}, 0)), 0xFF & ~0x01 & ~0x02);
    // Without slot 3 (second category 3) kind 4 fails; without the lineup's item kind 6.
    EXPECT_EQ(Evaluated(1, 0, Members({{1, 0}, {2, 1}, {4, 2}}, -1)), 0xFF & ~0x10 & ~0x20);
    // Outside the lineup the kinds 1, 3, 4 and 6 are cleared; items, skills and gates still hold.
    EXPECT_EQ(Evaluated(1, 0, Members({{2, 1}, {3, 2}}, 0)), 0x04 | 0x08 | 0x40 | 0x80);
    // No attached items: kinds 2 and 8 fail.
    uint8_t mask = 0;
    const Lineup lineup = Members({{1, 0}, {2, 1}, {3, 2}}, 0);
    BondRules::get_Instance()->Evaluate(mask, 1, 0, nullptr, 0, &lineup);
    EXPECT_EQ(mask, 0xFF & ~0x08 & ~0x40);
    // An empty roster slot leaves the mask as it was.
    EXPECT_EQ(Evaluated(9, 0, lineup, 0x5A), 0x5A);
}

TEST_F(LineupBondsTest, KindEightWithParameterZeroKeepsItsBitAndUnknownBondsClear)
{
    const Lineup lineup = Members({{2, 0}});
    EXPECT_EQ(Evaluated(2, 0, lineup, 0x01), 0x01);
    EXPECT_EQ(Evaluated(2, 0, lineup, 0x00), 0x00);
    // Bonds 1-7 of template 12 are id 0 (kind 0): always cleared.
    EXPECT_EQ(Evaluated(2, 0, lineup, 0xFF), 0x01);
    // Without a lineup the player's active one counts.
    Formation(0, Members({{1, 0}, {2, 1}, {3, 2}}, 0));
    uint8_t mask = 0;
    BondRules::get_Instance()->Evaluate(mask, 1, 0, kAttached, 2, nullptr);
    EXPECT_EQ(mask, 0xFF);
}

TEST_F(LineupBondsTest, MarkingAndSkillReplacement)
{
    UnitStats extra{};
    extra.bondMask = 0x07;
    UnitStats older{};
    older.bondMask = 0x01;
    const Lineup lineup = Members({{1, 0}});
    // Bonds of kind 3 (position 1) newly active: flag 1 only; the given stats share the flags.
    const UnitStats marked = BondRules::get_Instance()->MarkNewBonds(1, extra, older, 3, &lineup);
    EXPECT_EQ(marked.bondFlags[1], 1);
    EXPECT_EQ(extra.bondFlags[1], 1);
    EXPECT_EQ(BondRules::get_Instance()->MarkNewBonds(1, extra, older, 1, &lineup).bondFlags[0], 0) << "active before";
    EXPECT_EQ(BondRules::get_Instance()->MarkLineupBonds(1, extra, 1, &lineup).bondFlags[0], 1);
    UnitStats outside{};
    outside.bondMask = 0xFF;
    const Lineup without = Members({{2, 0}});
    EXPECT_EQ(BondRules::get_Instance()->MarkLineupBonds(1, outside, 5, &without).bondFlags[2], 0);

    // Template 11's bonds 101 (position 0) and 104 (position 3) replace skill 0 (103) with 31
    // and 32: the later active one wins.
    BondRecord bonds[] = {Bond(101, 1, {12}), Bond(104, 2, {700})};
    bonds[0].effect1Kind = 103;
    bonds[0].effect1Value = 31;
    bonds[1].effect1Kind = 103;
    bonds[1].effect1Value = 32;
    ASSERT_TRUE(LoadLineupRows(LineupTable::Bonds, bonds, 2));
    UnitStats active{};
    active.bondMask = 0x09;
    EXPECT_EQ(BondRules::get_Instance()->GetSkillWithBonds(0, 1, active), 32);
    active.bondMask = 0x01;
    EXPECT_EQ(BondRules::get_Instance()->GetSkillWithBonds(0, 1, active), 31);
    EXPECT_EQ(BondRules::get_Instance()->GetSkillWithBonds(1, 1, active), 901) << "skill 1 unreplaced";
    EXPECT_EQ(BondRules::get_Instance()->GetSkillWithBonds(2, 1, active), 0);
}

TEST_F(LineupBondsTest, EffectAndConditionTexts)
{
    BondRecord bonds[] = {Bond(1, 3, {2, 4}), Bond(2, 7, {0}), Bond(3, 7, {3}), Bond(4, 9, {})};
    bonds[0].effect1Kind = 5;
    bonds[0].effect1Value = 120;
    bonds[0].effect2Kind = 30;
    bonds[0].effect2Value = 125;
    bonds[1].effect1Kind = 102;
    bonds[1].effect1Value = 77;
    bonds[2].effect1Kind = 56;
    ASSERT_TRUE(LoadLineupRows(LineupTable::Bonds, bonds, 4));
    SkillRow skill = Skill(77, 0, 0);
    skill.nameText = 7077;
    DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>("DataTable09", {skill}));
    const BondRules* rules = BondRules::get_Instance();
    // Kinds up to 28 as they are; above 28 in tenths, rounded down, with the suffix.
    EXPECT_EQ(rules->DescribeEffect(1)->ToUtf8(), "t20045+120, t20042+12%");
    EXPECT_EQ(rules->DescribeEffect(2)->ToUtf8(), "skill1 t7077");
    EXPECT_EQ(rules->DescribeEffect(3)->ToUtf8(), "");
    texts.Set(20230, "{0} x{1}");
    texts.Set(20234, "gate {0}");
    EXPECT_EQ(rules->DescribeCondition(1, 0, true)->ToUtf8(), "t69963 x4");
    EXPECT_EQ(rules->DescribeCondition(2, 0, true)->ToUtf8(), "") << "kind 7 with parameter 0";
    EXPECT_EQ(rules->DescribeCondition(3, 0, true)->ToUtf8(), "gate t69503");
    EXPECT_EQ(rules->DescribeCondition(4, 0, true)->ToUtf8(), "");

    // Kind 1 names the other classes' heroes (not the subject's own), coloured by ownership;
    // kind 8 the series text of its item, coloured by the met flag.
    const BondRecord named[] = {Bond(5, 1, {11, 12, 99}), Bond(6, 8, {701}), Bond(7, 8, {9999})};
    ASSERT_TRUE(LoadLineupRows(LineupTable::Bonds, named, 3));
    texts.Set(20228, "with {0}");
    const std::string kinship = rules->DescribeCondition(5, 11, false)->ToUtf8();
    EXPECT_EQ(kinship.find("t6011"), std::string::npos) << kinship;
    EXPECT_NE(kinship.find("t6012"), std::string::npos) << kinship;
    EXPECT_EQ(kinship.rfind("with ", 0), 0u) << kinship;
    const std::string met = rules->DescribeCondition(6, 0, true)->ToUtf8();
    const std::string unmet = rules->DescribeCondition(6, 0, false)->ToUtf8();
    EXPECT_NE(met.find("t75055"), std::string::npos) << met;
    EXPECT_NE(met, unmet) << "the met and unmet colours differ";
    EXPECT_EQ(rules->DescribeCondition(7, 0, true)->ToUtf8(), "") << "no item row";
    // Kind 6 the named row of its parameter's low byte.
    BondNamedRow row{};
    row.key = 3;
    row.nameTextId = 4300;
    ASSERT_TRUE(LoadLineupRows(LineupTable::BondNamedRows, &row, 1));
    const BondRecord category[] = {Bond(8, 6, {0x0103})};
    ASSERT_TRUE(LoadLineupRows(LineupTable::Bonds, category, 1));
    texts.Set(20233, "item of {0}");
    const std::string ofCategory = rules->DescribeCondition(8, 0, true)->ToUtf8();
    EXPECT_EQ(ofCategory.rfind("item of ", 0), 0u) << ofCategory;
    EXPECT_NE(ofCategory.find("t4300"), std::string::npos) << ofCategory;
}

TEST_F(LineupBondsTest, RecalculationAnnouncesNewlyActiveLineupBondsOncePerHeroInMemberOrder)
{
    Formation(0, Members({{1, 0}}));
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->LoadLineups();
    lineups->SetCurrentLineup(0);
    lineups->RecalculateLineup();
    EXPECT_FALSE(lineups->GetStatsPrepared()) << "nothing before the stats are prepared";
    lineups->PrepareMemberStats();
    // Kind 5 (bond 103) is active from the start but never announced; twice without a change:
    // no notice, no strength change.
    // The first one shows the change from the stored power (none computed here) to the one
    // computed with the working lineup.
    lineups->RecalculateLineup();
    FloatTextItem* change = FloatTextMgr::get_Instance()->TakeValueChange();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->OldValue, 0);
    EXPECT_EQ(change->NewValue, lineups->GetLineupStrength());
    EXPECT_GT(lineups->GetLineupStrength(), 0);
    lineups->RecalculateLineup();
    EXPECT_EQ(Tips(), std::vector<std::string>{});
    EXPECT_EQ(FloatTextMgr::get_Instance()->GetPendingValueCount(), 0);
    EXPECT_EQ(lineups->GetMemberStats(0).bondMask & 0x04, 0x04);

    // Slot 2 (kind 2) activates bond 101 and, with two heroes of category 7, bond 102 of
    // template 11, and slot 3 (second category 3) its bond 105; slot 3 (template 13, a new hero on member 2) has bond 111 (kind 1, template
    // 11's kind) active against an empty mask. Template 12's kind-8 bond is not announced.
    lineups->SetMember(0, 1, 2, 1);
    lineups->SetMember(0, 2, 3, 2);
    lineups->RecalculateLineup();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t6011: t5101, t5102, t5105", "t6013: t5111"}));
    EXPECT_EQ(lineups->GetMemberTemplate(2), 13);

    // Another hero on member 2 with the same bond active at the same position: compared against
    // an empty mask, announced again.
    lineups->SetMemberHero(0, 2, 4);
    lineups->RecalculateLineup();
    EXPECT_EQ(Tips().back(), "t6014: t5111");
    const size_t shown = Tips().size();
    lineups->RecalculateLineup();
    EXPECT_EQ(Tips().size(), shown);
}

TEST_F(LineupBondsTest, NoNoticesOnTheFirstRecalculationOfAnotherLineup)
{
    Formation(1, Members({{1, 0}, {2, 1}, {3, 2}}));
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->LoadLineups();
    lineups->SetCurrentLineup(1);
    lineups->PrepareMemberStats();
    lineups->RecalculateLineup();
    EXPECT_EQ(Tips(), std::vector<std::string>{}) << "the last computation was for lineup 0";
    EXPECT_EQ(lineups->GetStrengthLineup(), 1);
    lineups->SetMemberHero(1, 2, 4);
    lineups->RecalculateLineup();
    EXPECT_EQ(Tips(), std::vector<std::string>{"t6014: t5111"});
}

TEST_F(LineupBondsTest, AssistMultiplierByMatchKindAndGrade)
{
    // Effects: 1 kind key 3 grade 3; 2 category 7 grade 2; 3 kind key 3 grade 1; 4 category 8
    // with match kind 5 (never matches).
    const AssistEffectRecord effects[] = {{1, 3, 0, (3u << 16) | 2, {}}, {2, 2, 0, (7u << 16) | 1, {}},
                                          {3, 1, 0, (3u << 16) | 2, {}}, {4, 3, 0, (8u << 16) | 5, {}},
                                          {1, 2, 0, (9u << 16) | 1, {}}};
    ASSERT_TRUE(LoadLineupRows(LineupTable::AssistEffects, effects, 5));
    AssistEntry entries[6] = {{1, 0, 3}, {2, 0, 1}, {3, 0, 3}, {4, 0, 3}, {1, 0, 1}, {1, 0, 255}};
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->SetAssistEntries(entries);
    const float expected[] = {1.5f, 1.2f, 1.0f, 1.0f, 1.0f, 1.0f};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(lineups->GetAssistMultiplier(i), expected[i]) << i;
    EXPECT_FLOAT_EQ(LineupMgr::AssistGradeMultiplier(0), 1.0f);
}
