// The unit record builders of the hero block and the unit changes the event scripts make in a
// running battle.
#include "tests/game/windows/battle/BattleFlowFixtures.h"
#include "tools/frames/BattleFrames.h"

namespace
{
// Tests how unit records are built and how scripts change units already placed in a battle. A hero
// block goes through BattleRules into a record whose skill slots are completed from the stored
// skill table, so the tables must be written before the record is built. The script calls go
// through the battle manager to a unit in the formation, and the tests then read that unit and its
// side's HP totals.
class BattleUnitChangesTest : public BattleFlowTest
{
};

TEST(BattleUnitBuilders, TheWeaponTypeGivesTheBasicSkill)
{
    // Four types have a skill of their own: 101, 103, 105 and 109. The rest, including 0, the gaps
    // between them and -1, fall back to 6.
    const std::pair<int32_t, uint16_t> cases[] = {{0, 6},   {100, 6}, {101, 1}, {103, 3}, {104, 6},
                                                  {105, 4}, {107, 6}, {109, 8}, {110, 6}, {-1, 6}};
    for (const auto& [type, skill] : cases)
        EXPECT_EQ(BattleRules::BasicSkillOfWeapon(type), skill) << type;
}

TEST_F(BattleUnitChangesTest, TheHeroBlockFillsTheRecordAndItsSkillSlots)
{
    StoreFightTables();
    BattleTableWriter::StoreSkills({{.id = 10, .category = 1, .cooldown = 0},
                                    {.id = 20, .category = 3, .cooldown = 4},
                                    {.id = 128, .category = 2, .cooldown = 1},
                                    {.id = 251, .category = 9, .cooldown = 2}});
    const std::vector<uint8_t> block =
        BattleFrames::HeroBlock({.slotByte = 1, .heroId = 31, .level = 7, .hp = 2200, .attack = 410, .speed = 95,
                                 .basicSkill = 10, .ultimateSkill = 20, .ultimateLevel = 3});
    BattleUnitState record = BattleRules::BuildHeroUnit(1, 5, block.data(), static_cast<int32_t>(block.size()));
    EXPECT_EQ(record.indexA, 1);
    EXPECT_EQ(record.indexB, 5);
    EXPECT_EQ(record.word1, 31);
    EXPECT_EQ(record.core.id, 7);
    EXPECT_EQ(record.core.attrs.attr4, 2200);
    EXPECT_EQ(record.core.attrs.attr1, 410);
    EXPECT_EQ(record.core.attrs.attr6, 95);
    EXPECT_EQ(record.effects.effectA.id, 10);
    EXPECT_EQ(record.effects.effectA.wordB, 1);
    EXPECT_EQ(record.effects.effectB.id, 20);
    EXPECT_EQ(record.effects.effectB.wordB, 3);
    // The two 3s have different sources: wordA is the category from the skill table, wordB the
    // level from the block. byteA is the table's cooldown, 4.
    EXPECT_EQ(record.effects.effectB.wordA, 3);
    EXPECT_EQ(record.effects.effectB.byteA, 4);
    // Skill 128 is not named in the block; the builder adds it as the fallback, with its cooldown
    // of 1 from the table.
    EXPECT_EQ(record.effects.effectC.id, 128);
    EXPECT_EQ(record.effects.effectC.byteA, 1);
    EXPECT_EQ(record.effects.effectD.id, 0);

    // An own leader gets the order-all slot unless the battle kind's byte 9 says otherwise.
    for (uint8_t byte9 : {0, 1})
    {
        uint8_t kind[BattleMgr::kBattleKindBytes] = {};
        kind[9] = byte9;
        mgr->SetBattleKind(kind);
        BattleUnitState leader;
        leader.Init(0);
        leader.flag1 = true;
        BattleRules::FillSkillSlots(leader, 10, nullptr, 0);
        EXPECT_EQ(leader.effects.effectD.id, byte9 == 0 ? 251 : 0);
    }

    // A hero id of 0, a missing block or a short one: the new record, or zeros past the end.
    EXPECT_EQ(BattleRules::BuildHeroUnit(0, 0, nullptr, 0).indexA, 255);
    // All zeros means hero id 0, so the new record comes back with its index of 255 instead of the
    // slot passed in.
    const std::vector<uint8_t> empty(72, 0);
    EXPECT_EQ(BattleRules::BuildHeroUnit(0, 0, empty.data(), 72).indexB, 255);
    // 14 bytes reach past the hero id but not as far as the HP, so the id is read as 31 and the HP
    // as 0.
    const BattleUnitState cut = BattleRules::BuildHeroUnit(0, 2, block.data(), 14);
    EXPECT_EQ(cut.word1, 31);
    EXPECT_EQ(cut.core.attrs.attr4, 0);
}

TEST_F(BattleUnitChangesTest, RemovingByTemplateTakesTheCurrentHpFromTheSide)
{
    PlaceLineUp({{1, 0, 1, 1000, 50}, {1, 4, 2, 800, 50}});
    BattleManData* unit = mgr->GetFormationSlot(1, 4);
    BattleUnitState record = unit->GetRecord();
    record.word4 = 77;
    unit->SetRecord(record);
    // The side falls from 1000 + 800 = 1800 to 1500 living HP, while its maximum stays 1800.
    unit->TakeDamage(300);
    ASSERT_EQ(mgr->GetLivingHp(1), 1500u);
    // Template 0 never matches, and 78 belongs to no unit here; both calls must leave the side as
    // it is.
    EXPECT_FALSE(mgr->RemoveUnitByTemplate(1, 0, 2));
    EXPECT_FALSE(mgr->RemoveUnitByTemplate(1, 78, 2));
    EXPECT_TRUE(mgr->RemoveUnitByTemplate(1, 77, 2));
    // The unit's remaining 500 is taken off: 1500 - 500 = 1000. Taking off its full 800 would
    // leave 700. The maximum does lose the 800.
    EXPECT_EQ(mgr->GetLivingHp(1), 1000u);
    EXPECT_EQ(mgr->GetLivingMaxHp(1), 1000u);
    EXPECT_EQ(unit->GetUnitId(), 0);
}

TEST_F(BattleUnitChangesTest, ScriptsSetSkillSlotsAndStatuses)
{
    StoreFightTables();
    BattleTableWriter::StoreSkills({{.id = 40, .category = 6, .cooldown = 3}});
    BattleTableWriter::StoreStatuses({{100, 3, 1, 1, 3, 1, 5}});
    PlaceLineUp({{0, 2, 1, 1000, 50}});
    BattleManData* unit = mgr->GetFormationSlot(0, 2);
    mgr->SetUnitSkill(0, 2, 9, 40, 12);
    const BattleEffectEntry set = unit->Slots().effects->Data()[9];
    EXPECT_EQ(set.id, 40);
    EXPECT_EQ(set.wordA, 6);
    EXPECT_EQ(set.wordB, 12);
    EXPECT_EQ(set.byteA, 3);
    // Skill index 10 and formation slot 9 are both out of range, and such calls are ignored. Index
    // 9 above was still accepted.
    mgr->SetUnitSkill(0, 2, 10, 40, 12);
    mgr->SetUnitSkill(0, 9, 0, 40, 12);
    EXPECT_EQ(unit->Slots().effects->Data()[0].id, 0);

    EXPECT_TRUE(mgr->ApplyStatus(100, 2, 0, 2));
    EXPECT_EQ(unit->GetStatusEntry(1).row.id, 100);
    // The last argument is the formation slot: 2 holds the unit, while 9 is past the last slot and
    // gives false.
    EXPECT_FALSE(mgr->ApplyStatus(100, 2, 0, 9));
}
} // namespace
