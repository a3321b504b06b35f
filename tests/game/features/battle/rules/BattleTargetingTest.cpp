// Targeting on the 3 x 3 grids: candidate lists by target type, the pick by mode and position,
// and the area shapes around a target.
#include "game/features/battle/rules/BattleRules.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"

#include <set>

namespace
{
class BattleTargetingTest : public BattleTest
{
protected:
    static SkillRow Skill(uint8_t targetType, uint8_t pickMode)
    {
        SkillRow skill{};
        skill.value10 = targetType;
        skill.value11 = pickMode;
        return skill;
    }
    void FillSide(uint8_t side, std::initializer_list<uint8_t> slots, uint32_t hp = 100)
    {
        for (uint8_t slot : slots)
            Place(UnitRecord(side, slot, static_cast<uint16_t>(side * 9 + slot + 1), 100, hp));
    }
    static std::set<int32_t> Slots(System::Collections::Generic::List<BattleManData*>* units)
    {
        std::set<int32_t> slots;
        for (int32_t i = 0; i < units->GetCount(); ++i)
            slots.insert((*units)[i]->GetSlot());
        return slots;
    }
};

TEST_F(BattleTargetingTest, AreaShapesStayInsideTheGrid)
{
    FillSide(1, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    // Per target slot: shape 2 (row neighbours), shape 3 (the rest of the row), shape 4 (behind).
    const std::set<int32_t> expected[9][3] = {
        {{1}, {1, 2}, {3}},    {{0, 2}, {0, 2}, {4}}, {{1}, {0, 1}, {5}},
        {{4}, {4, 5}, {6}},    {{3, 5}, {3, 5}, {7}}, {{4}, {3, 4}, {8}},
        {{7}, {7, 8}, {}},     {{6, 8}, {6, 8}, {}},  {{7}, {6, 7}, {}},
    };
    auto* side = mgr->GetSideUnits(1);
    // The kept row and one list refilled for every query (as the action resolution reads them)
    // answer the same.
    auto* keptRow = mgr->ReadSideRow(1);
    auto* reused = mgr->GetActionTargets(0);
    for (int32_t t = 0; t < 9; ++t)
    {
        const BattleManData* target = mgr->GetFormationSlot(1, t);
        EXPECT_TRUE(Slots(BattleRules::AreaTargets(target, side, 1)).empty()) << t;
        for (int32_t shape = 2; shape <= 4; ++shape)
        {
            EXPECT_EQ(Slots(BattleRules::AreaTargets(target, side, shape)), expected[t][shape - 2])
                << "slot " << t << " shape " << shape;
            BattleRules::AreaTargets(target, keptRow, shape, reused);
            EXPECT_EQ(Slots(reused), expected[t][shape - 2]) << "slot " << t << " shape " << shape;
        }
    }
    // The larger shapes, and dead units left out.
    const BattleManData* centre = mgr->GetFormationSlot(1, 4);
    EXPECT_EQ(Slots(BattleRules::AreaTargets(centre, side, 5)), (std::set<int32_t>{1, 7}));
    EXPECT_EQ(Slots(BattleRules::AreaTargets(centre, side, 6)), (std::set<int32_t>{1, 3, 5, 7}));
    EXPECT_EQ(Slots(BattleRules::AreaTargets(mgr->GetFormationSlot(1, 1), side, 7)), (std::set<int32_t>{0, 2, 3, 4, 5}));
    mgr->GetFormationSlot(1, 0)->SetHp(0);
    EXPECT_EQ(Slots(BattleRules::AreaTargets(centre, side, 8)), (std::set<int32_t>{1, 2, 3, 5, 6, 7, 8}));
}

TEST_F(BattleTargetingTest, CandidatesByTargetType)
{
    BattleManData* caster = Place(UnitRecord(0, 4, 1, 100, 100));
    // No living enemy: nothing to pick.
    for (uint8_t type : {2, 9, 10, 11, 13, 14})
        EXPECT_EQ(BattleRules::CandidateTargets(caster, Skill(type, 1))->GetCount(), 0) << int(type);
    EXPECT_EQ(BattleRules::FindTarget(caster, Skill(2, 1)), nullptr);

    FillSide(1, {4, 7, 8});
    FillSide(0, {0});
    struct Case
    {
        uint8_t type;
        std::set<int32_t> slots;
    };
    const Case cases[] = {
        {1, {4}}, {3, {0, 4}}, {4, {0}}, {5, {0}}, {6, {4}}, {7, {}}, {8, {4}},
        {9, {4, 7, 8}}, {10, {}}, {11, {4}}, {12, {4}}, {13, {7, 8}}, {14, {7, 8}}, {15, {}}, {0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Slots(BattleRules::CandidateTargets(caster, Skill(c.type, 1))), c.slots) << int(c.type);

    // Type 2 draws among the living enemies in slot order: index Next(3) of [4, 7, 8].
    StoreRandomPages({{50, 99}});
    PlayerDataMgr::get_Instance()->SetBattleSeed({1, 0, 1});
    EXPECT_EQ(Slots(BattleRules::CandidateTargets(caster, Skill(2, 1))), (std::set<int32_t>{7}));
    EXPECT_EQ(Slots(BattleRules::CandidateTargets(caster, Skill(2, 1))), (std::set<int32_t>{8}));
}

TEST_F(BattleTargetingTest, PicksByModeThenByPosition)
{
    BattleManData* caster = Place(UnitRecord(0, 2, 1, 100, 100));
    FillSide(1, {0, 5, 8});
    mgr->GetFormationSlot(1, 0)->AddBase(11, 30);
    mgr->GetFormationSlot(1, 5)->AddBase(11, 10);
    mgr->GetFormationSlot(1, 8)->AddBase(11, 30);
    mgr->GetFormationSlot(1, 8)->SetHp(40);
    const SkillRow all = Skill(9, 0);
    auto pick = [&](int32_t mode) {
        return BattleRules::PickTarget(BattleRules::CandidateTargets(caster, all), caster->GetSlot(), mode)->GetSlot();
    };
    EXPECT_EQ(pick(1), 8); // lowest HP percent
    EXPECT_EQ(pick(3), 5); // slowest
    // Ties go to position: 0 and 8 are equally fast; column 2 prefers 2, 5, 8 before 0.
    EXPECT_EQ(pick(2), 8);
    EXPECT_EQ(pick(4), 5); // 0 and 5 at full HP: 5 lies in the caster's column
    // A candidate in the caster's own slot number comes first.
    FillSide(1, {2});
    EXPECT_EQ(pick(0), 2);
    EXPECT_EQ(BattleRules::PickTarget(nullptr, 0, 1), nullptr);
    EXPECT_EQ(BattleRules::RowOf(7), 2);
    EXPECT_EQ(BattleRules::ColumnOf(7), 1);
    EXPECT_EQ(BattleRules::RowOf(9), 255);
}
} // namespace
