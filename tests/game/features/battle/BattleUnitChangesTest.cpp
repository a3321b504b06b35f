// The unit record builders of the hero block and the unit changes the event scripts make in a
// running battle.
#include "tests/game/features/battle/BattleFlowFixtures.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/PooledModelLoader.h"
#include "game/features/battle/BattleStartRoutine.h"
#include "game/framework/TextUtil.h"
#include "tools/frames/BattleFrames.h"

#include <string>
#include <vector>

namespace
{
// Adds nothing of its own; it gives these tests their group name and is the base of the summon and
// model-change fixtures further down.
class BattleUnitChangesTest : public BattleFlowTest
{
};

// Skill 6 is the fallback, both for types between the mapped ones (104, 107) and for those outside
// them (0, 100, 110, -1).
TEST(BattleUnitBuilders, TheWeaponTypeGivesTheBasicSkill)
{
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
    // The slot byte in the block is 1 while the call below passes slot 5. The record ends up with
    // 5, so the cell comes from the arguments and not from the block.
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
    // Each filled slot combines two sources: the id and level come from the caller, the category
    // (wordA) and cooldown (byteA) from the skill table. For skill 20 that is level 3, category 3
    // and cooldown 4.
    EXPECT_EQ(record.effects.effectA.id, 10);
    EXPECT_EQ(record.effects.effectA.wordB, 1);
    EXPECT_EQ(record.effects.effectB.id, 20);
    EXPECT_EQ(record.effects.effectB.wordB, 3);
    EXPECT_EQ(record.effects.effectB.wordA, 3);
    EXPECT_EQ(record.effects.effectB.byteA, 4);
    // Skill 128 is not in the block. The builder adds it to the third slot by itself, with the
    // cooldown from the table, so the skill rows must be stored before a unit is built.
    EXPECT_EQ(record.effects.effectC.id, 128);
    EXPECT_EQ(record.effects.effectC.byteA, 1);
    EXPECT_EQ(record.effects.effectD.id, 0);

    // An own leader gets the order-all slot unless the battle kind's byte 9 says otherwise.
    for (uint8_t byte9 : {0, 1})
    {
        uint8_t kind[BattleMgr::kBattleKindBytes] = {};
        kind[9] = byte9;
        // FillSkillSlots takes no battle kind as an argument, so the kind has to be set on the
        // manager before the call.
        mgr->SetBattleKind(kind);
        // A new record on each pass keeps the 251 of the first pass from showing up in the second,
        // where the slot is expected to stay 0.
        BattleUnitState leader;
        leader.Init(0);
        leader.flag1 = true;
        BattleRules::FillSkillSlots(leader, 10, nullptr, 0);
        EXPECT_EQ(leader.effects.effectD.id, byte9 == 0 ? 251 : 0);
    }

    // A hero id of 0, a missing block or a short one: the new record, or zeros past the end.
    EXPECT_EQ(BattleRules::BuildHeroUnit(0, 0, nullptr, 0).indexA, 255);
    const std::vector<uint8_t> empty(72, 0);
    EXPECT_EQ(BattleRules::BuildHeroUnit(0, 0, empty.data(), 72).indexB, 255);
    // The first 14 bytes reach past the hero id but not as far as the HP. The id is therefore read
    // as 31 and the HP as 0, without reading beyond the given size.
    const BattleUnitState cut = BattleRules::BuildHeroUnit(0, 2, block.data(), 14);
    EXPECT_EQ(cut.word1, 31);
    EXPECT_EQ(cut.core.attrs.attr4, 0);
}

// The player's own character 3 (table row: name text 21900, byte 5 = 40) at level 18 wearing item
// 501 of kind 105 at item index 2; skills 20 (level 2), 30, 40 and 50 (level 1 each).
struct PlayerUnitSource
{
    PlayerRow row;
    UnitStats stats;
};

// Puts the character, the item and the player's name into the shared data managers and returns
// only the row and the derived values. A caller needs both halves: the builder gets the returned
// parts as arguments and looks up the rest by id.
PlayerUnitSource StorePlayerCharacter()
{
    DataMgr* data = DataMgr::get_Instance();
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    CharacterRow& character = characters->At(0);
    character.Init(0);
    character.id = 3;
    character.nameText = 21900;
    character.value4 = 40;
    data->StoreCharacterRows(characters);
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0) = ItemRow{};
    items->At(0).id = 501;
    items->At(0).type = 105;
    data->StoreItemRows(items);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // A capacity of 4 covers item index 2, which is used just below and again as the equipped
    // weapon.
    player->SetBagCapacity(4);
    PlayerRowRecord item = PlayerRowRecord::NewRow();
    item.id = 501;
    player->SetItemRow(2, item);
    player->SetName(System::String::NewUtf8("Arden"));

    PlayerUnitSource source;
    source.row.dataId = 3;
    source.row.valueA = 18;
    source.row.pairs[0] = {20, 2};
    source.row.pairs[1] = {30, 1};
    source.row.pairs[2] = {40, 1};
    source.row.pairs[3] = {50, 1};
    source.stats.values.attr6 = 70000; // a 32-bit attribute keeps its full value
    source.stats.values.attr9 = 5400;  // maximum HP
    source.stats.values.attr11 = 120;
    source.stats.values.attr14 = 9;
    source.stats.values.attr24 = 77;
    source.stats.values.attr26 = 300;
    // Wider than 16 bits: the record keeps the low half, 0x2345.
    source.stats.power = 0x12345;
    // An equipment slot holds an item index, not an item id. The weapon is found in steps: index 2
    // gives item 501, its row gives kind 105, and that kind gives basic skill 4.
    source.stats.equipSlots[0] = 2;
    return source;
}

TEST_F(BattleUnitChangesTest, ThePlayersCharacterComesFromItsRowAndDerivedValues)
{
    StoreFightTables();
    BattleTableWriter::StoreSkills({{.id = 4, .category = 1, .cooldown = 0},
                                    {.id = 20, .category = 3, .cooldown = 4},
                                    {.id = 30, .category = 6, .cooldown = 2},
                                    {.id = 40, .category = 8, .cooldown = 1},
                                    {.id = 50, .category = 2, .cooldown = 1},
                                    {.id = 128, .category = 2, .cooldown = 1},
                                    {.id = 251, .category = 9, .cooldown = 2}});
    const PlayerUnitSource source = StorePlayerCharacter();
    // Skill 40 is not unlocked for the player.
    PlayerDataMgr::SetSkillAvailability([](uint16_t id) { return id != 40; });

    // Slot word 0x0400: slot 4, low byte 0, the own leader.
    BattleUnitState leader = BattleRules::BuildPlayerUnit(0x0400, source.row, source.stats);
    PlayerDataMgr::SetSkillAvailability(nullptr);
    EXPECT_EQ(leader.indexA, 0);
    EXPECT_EQ(leader.indexB, 4);
    EXPECT_EQ(leader.byteA, 0) << "the ordinary size";
    EXPECT_TRUE(leader.flag1);
    EXPECT_EQ(leader.word1, 3);
    EXPECT_EQ(leader.word5, 3);
    EXPECT_EQ(leader.core.id, 18);
    EXPECT_EQ(leader.name->ToUtf8(), "Arden");
    // The record numbers its attributes differently from the derived values: 6, 9, 11, 14 and 24
    // land five lower, at 1, 4, 6, 9 and 19, while 26 lands at 20. Attribute 21 is the low half of
    // the power, and 22 is the character row's value4.
    EXPECT_EQ(leader.core.attrs.attr1, 70000);
    EXPECT_EQ(leader.core.attrs.attr4, 5400);
    EXPECT_EQ(leader.core.attrs.attr6, 120);
    EXPECT_EQ(leader.core.attrs.attr9, 9);
    EXPECT_EQ(leader.core.attrs.attr19, 77);
    EXPECT_EQ(leader.core.attrs.attr20, 300);
    EXPECT_EQ(leader.core.attrs.attr21, 0x2345);
    EXPECT_EQ(leader.core.attrs.attr22, 40);
    // Weapon kind 105 gives basic skill 4; the leader's special slot; the first skill is the
    // ultimate; 40 is cleared and so leaves no slot and no category-8 flag.
    EXPECT_EQ(leader.effects.effectA.id, 4);
    EXPECT_EQ(leader.effects.effectD.id, 251);
    EXPECT_EQ(leader.effects.effectB.id, 20);
    EXPECT_EQ(leader.effects.effectB.wordB, 2);
    // The remaining skills close up: with 40 removed, 50 follows 30 directly at index 1 and index
    // 2 stays empty.
    EXPECT_EQ(leader.effects.effects->At(0).id, 30);
    EXPECT_EQ(leader.effects.effects->At(1).id, 50);
    EXPECT_EQ(leader.effects.effects->At(2).id, 0);
    EXPECT_TRUE(leader.flag2);
    EXPECT_FALSE(leader.flag4);

    // Another character of the player: its row's name text, every skill kept; the installed
    // skill-id source names the first two skills.
    BattleRules::SetPlayerSkillSource([](int32_t index, const PlayerRow&, const UnitStats&) -> uint16_t
                                      { return index == 0 ? 50 : 40; });
    UnitStats large = source.stats;
    large.sizeClass = 3;
    // Word 0x0201 means slot 2 with low byte 1. A low byte other than 0 makes this an ordinary
    // character: no leader flag, no special slot, and a name taken from the text table instead of
    // the player's own.
    BattleUnitState other = BattleRules::BuildPlayerUnit(0x0201, source.row, large);
    BattleRules::SetPlayerSkillSource(nullptr);
    EXPECT_EQ(other.indexB, 2);
    EXPECT_EQ(other.byteA, 3) << "the equipment's size class";
    EXPECT_FALSE(other.flag1);
    EXPECT_EQ(other.effects.effectD.id, 0);
    EXPECT_EQ(System::String::ToUtf8(other.name), System::String::ToUtf8(TextUtil::GetText(21900)));
    EXPECT_EQ(other.effects.effectB.id, 50);
    EXPECT_EQ(other.effects.effects->At(0).id, 40);
    EXPECT_TRUE(other.flag4);

    // No weapon: basic skill 6; no character: the new record.
    UnitStats bare = source.stats;
    // An equipment index of -1 means that nothing is worn, so the weapon lookup ends in the
    // fallback skill.
    bare.equipSlots[0] = -1;
    EXPECT_EQ(BattleRules::BuildPlayerUnit(0x0400, source.row, bare).effects.effectA.id, 6);
    // The default row carries no character id, and that alone is enough to refuse the build
    // although the slot word and the derived values are valid.
    EXPECT_EQ(BattleRules::BuildPlayerUnit(0x0400, PlayerRow{}, source.stats).indexA, 255);
}

// Monster tables: key 900 + level stands at the levels below; stat template 60 and growth 61.
void StoreMonsterTables(uint8_t killFlag, int32_t growthFirst)
{
    const uint16_t levels[] = {12, 13, 14, 15, 16};
    const uint32_t scales[] = {2762, 5524, 1381, 27620, 0};
    uint16_t keys[5];
    MonsterRow monsters[5];
    MonsterLevelRow levelRows[5];
    for (int32_t i = 0; i < 5; ++i)
    {
        keys[i] = static_cast<uint16_t>(900 + levels[i]);
        // Two fields pack a pair of 16-bit values. The level word holds stat template 60 above the
        // level; the form value holds basic skill 10 above the form 0x0203, which the record shows
        // as effectA.id and word5.
        monsters[i] = MonsterRow{.templateId = 40,
                                 .growthTemplateId = 61,
                                 .levelWord = 60u << 16 | levels[i],
                                 .formValue = 10u << 16 | 0x0203,
                                 .killFlag = killFlag,
                                 .killChance = 25,
                                 .byteA = 4,
                                 .byteB = 5,
                                 .skills = {{20, 2, 21001}, {30, 1, 21002}}};
        levelRows[i] = MonsterLevelRow{};
        levelRows[i].scale = scales[i];
    }
    // A repeated key keeps its first row.
    const uint16_t repeatKeys[] = {keys[0], keys[1], keys[2], keys[3], keys[4], keys[0]};
    // The sixth row is blank and repeats key 912. If it replaced the first one, building 912 would
    // no longer give a usable unit.
    const MonsterRow repeatRows[] = {monsters[0], monsters[1], monsters[2], monsters[3], monsters[4], MonsterRow{}};
    DataMgr* data = DataMgr::get_Instance();
    data->SetMonsterRows(repeatKeys, repeatRows, 6);
    data->SetMonsterLevelRows(levels, levelRows, 5);
    const uint16_t ids[] = {60, 61};
    // Template entries count from 0 and record attributes from 1, so entries 0, 3, 5, 8 and 13
    // become attributes 1, 4, 6, 9 and 14. The other entries stay 0.
    StatTemplateRow templates[2] = {};
    templates[0].values[0] = 7;
    templates[0].values[3] = 1000;
    templates[0].values[5] = 350;
    templates[0].values[8] = 123;
    templates[0].values[13] = 1000;
    templates[1].values[0] = growthFirst;
    templates[1].values[3] = 150;
    templates[1].values[5] = 33;
    templates[1].values[8] = 7;
    templates[1].values[13] = 10000;
    data->SetStatTemplates(ids, templates, 2);
}

TEST_F(BattleUnitChangesTest, TheMonsterRowsGiveTheRecordWithScaledAttributes)
{
    StoreFightTables();
    BattleTableWriter::StoreSkills({{.id = 20, .category = 3, .cooldown = 4},
                                    {.id = 30, .category = 6, .cooldown = 2},
                                    {.id = 128, .category = 2, .cooldown = 1}});
    StoreMonsterTables(1, 100);
    // Key 912 selects the row, while 5005 is only carried along into word3; word4 receives the
    // row's template id, 40.
    BattleUnitState record = BattleRules::BuildMonsterUnit(1, 4, 5005, 912);
    EXPECT_EQ(record.indexA, 1);
    EXPECT_EQ(record.indexB, 4);
    EXPECT_EQ(record.word3, 5005);
    EXPECT_EQ(record.word4, 40);
    EXPECT_EQ(record.word5, 0x0203);
    EXPECT_EQ(record.core.id, 12);
    EXPECT_EQ(record.core.byteA, 4);
    EXPECT_EQ(record.core.byteB, 5);
    EXPECT_EQ(record.effects.byteA, 25);
    EXPECT_EQ(record.effects.effectA.id, 10);
    EXPECT_EQ(record.effects.effectA.wordB, 1);
    EXPECT_EQ(record.effects.effectC.id, 128);
    EXPECT_EQ(record.effects.effectC.byteA, 1);
    // The row's skills go into the general list from index 0 and none becomes an ultimate slot
    // here. The second and third numbers of the row's entry are kept in intA and intB, while wordB
    // is 1 and not the row's 2.
    const BattleEffectEntry first = record.effects.effects->At(0);
    EXPECT_EQ(first.id, 20);
    EXPECT_EQ(first.wordA, 3);
    EXPECT_EQ(first.wordB, 1);
    EXPECT_EQ(first.byteA, 4);
    EXPECT_EQ(first.byteB, 0);
    EXPECT_EQ(first.intA, 2);
    EXPECT_EQ(first.intB, 21001);
    EXPECT_EQ(record.effects.effects->At(1).intB, 21002);
    EXPECT_TRUE(record.flag2);
    EXPECT_FALSE(record.flag3);
    // Scale 2762: 0.01 x base x growth, floored; a value past a 16-bit field keeps its low bits
    // (1000 x 10000 / 100 = 100000).
    EXPECT_EQ(record.core.attrs.attr1, 7);
    EXPECT_EQ(record.core.attrs.attr4, 1500);
    // 350 x 33 / 100 is 115.5 and 123 x 7 / 100 is 8.61; both are cut to 115 and 8, not rounded.
    EXPECT_EQ(record.core.attrs.attr6, 115);
    EXPECT_EQ(record.core.attrs.attr9, 8);
    // 100000 less 65536 leaves 34464.
    EXPECT_EQ(record.core.attrs.attr14, 100000 & 0xFFFF);
    // Attributes whose template entries are 0 stay 0, since base and growth are multiplied.
    EXPECT_EQ(record.core.attrs.attr2, 0);
    EXPECT_EQ(record.core.attrs.attr15, 0);

    // Other scales, in single precision: 27620 gives K just under 0.1, so 7 x 100 floors to 69.
    struct Case
    {
        uint16_t level;
        int32_t attr1, attr4;
        uint16_t attr6;
        uint8_t attr9;
    };
    // The factor grows in step with the scale: 5524 doubles the level 12 result and 1381 halves
    // it. For attribute 6 that is 231 and 57.75, floored to 57. At level 15 the factor just below
    // 0.1 shows wherever the exact product is whole: 15000 becomes 14999 and 1155 becomes 1154,
    // while 86.1 still gives 86.
    const Case cases[] = {{13, 14, 3000, 231, 17}, {14, 3, 750, 57, 4}, {15, 69, 14999, 1154, 86}};
    for (const Case& c : cases)
    {
        const BattleUnitState unit = BattleRules::BuildMonsterUnit(0, 0, 5005, static_cast<uint16_t>(900 + c.level));
        EXPECT_EQ(unit.core.id, c.level);
        EXPECT_EQ(unit.core.attrs.attr1, c.attr1) << c.level;
        EXPECT_EQ(unit.core.attrs.attr4, c.attr4) << c.level;
        EXPECT_EQ(unit.core.attrs.attr6, c.attr6) << c.level;
        EXPECT_EQ(unit.core.attrs.attr9, c.attr9) << c.level;
    }
}

TEST_F(BattleUnitChangesTest, AMonsterWithoutItsRowsIsTheNewRecord)
{
    StoreFightTables();
    // Level 16's scale is 0; key 1 has no row; the repeated key 912 kept its first row.
    StoreMonsterTables(0, 100);
    // Slot 3 was asked for, so 255 shows that the builder gave up before filling in the cell.
    EXPECT_EQ(BattleRules::BuildMonsterUnit(0, 3, 5005, 916).indexB, 255);
    EXPECT_EQ(BattleRules::BuildMonsterUnit(0, 3, 5005, 1).indexB, 255);
    // The blank sixth row did not take over key 912, as the slot is filled in here.
    const BattleUnitState kept = BattleRules::BuildMonsterUnit(0, 3, 5005, 912);
    EXPECT_EQ(kept.indexB, 3);
    EXPECT_EQ(kept.effects.byteA, 0); // no kill flag: no kill chance
    // A growth template whose first value is 0.
    StoreMonsterTables(1, 0);
    // The growth template does exist, but a first value of 0 counts as having none. The whole
    // record stays new, including the HP, although its own growth value of 150 is not 0.
    const BattleUnitState empty = BattleRules::BuildMonsterUnit(0, 3, 5005, 912);
    EXPECT_EQ(empty.indexA, 255);
    EXPECT_EQ(empty.core.attrs.attr4, 0);
    EXPECT_EQ(empty.effects.effectA.id, 0);
}

TEST_F(BattleUnitChangesTest, RemovingByTemplateTakesTheCurrentHpFromTheSide)
{
    PlaceLineUp({{1, 0, 1, 1000, 50}, {1, 4, 2, 800, 50}});
    BattleManData* unit = mgr->GetFormationSlot(1, 4);
    // The template id is changed on a copy of the record and written back. The damage comes after
    // that, so the unit enters the removal with 500 of its 800 HP.
    BattleUnitState record = unit->GetRecord();
    record.word4 = 77;
    unit->SetRecord(record);
    unit->TakeDamage(300);
    System::Object* view = NewObject("view");
    unit->SetView(view);
    ASSERT_EQ(mgr->GetLivingHp(1), 1500u);
    // Template 0 and a template that no unit carries both return false and leave the side's totals
    // as they are, which the sums after the successful call depend on.
    EXPECT_FALSE(mgr->RemoveUnitByTemplate(1, 0, 2));
    EXPECT_FALSE(mgr->RemoveUnitByTemplate(1, 78, 2));
    EXPECT_TRUE(mgr->RemoveUnitByTemplate(1, 77, 2));
    // The current HP of 500 leaves the living total (1500 to 1000), but the maximum total loses
    // the full 800 (1800 to 1000). Taking the same amount from both would leave one of them wrong.
    EXPECT_EQ(mgr->GetLivingHp(1), 1000u);
    EXPECT_EQ(mgr->GetLivingMaxHp(1), 1000u);
    EXPECT_EQ(unit->GetUnitId(), 0);
    // The old view leaves the field through the turn controller; the unit keeps none.
    EXPECT_EQ(unit->GetView(), nullptr);
    // The removal only queues the exit, with the view and the kind given as the last argument. The
    // entry keeps the view reachable after the unit has let go of it.
    ASSERT_NE(turns->GetPendingExits(), nullptr);
    ASSERT_EQ(turns->GetPendingExits()->GetCount(), 1);
    EXPECT_EQ((*turns->GetPendingExits())[0]->view, view);
    EXPECT_EQ((*turns->GetPendingExits())[0]->kind, 2);
}

TEST_F(BattleUnitChangesTest, ScriptsSetSkillSlotsAndStatuses)
{
    StoreFightTables();
    BattleTableWriter::StoreSkills({{.id = 40, .category = 6, .cooldown = 3}});
    BattleTableWriter::StoreStatuses({{100, 3, 1, 1, 3, 1, 5}});
    PlaceLineUp({{0, 2, 1, 1000, 50}});
    BattleManData* unit = mgr->GetFormationSlot(0, 2);
    // Index 9 is the last place in the skill list. The row supplies category 6 and cooldown 3, the
    // call supplies level 12.
    mgr->SetUnitSkill(0, 2, 9, 40, 12);
    const BattleEffectEntry set = unit->Slots().effects->Data()[9];
    EXPECT_EQ(set.id, 40);
    EXPECT_EQ(set.wordA, 6);
    EXPECT_EQ(set.wordB, 12);
    EXPECT_EQ(set.byteA, 3);
    // Index 10 lies past the list and cell 9 past the side's nine cells. Both calls are ignored,
    // and index 0 of the unit in cell 2 is still empty afterwards.
    mgr->SetUnitSkill(0, 2, 10, 40, 12);
    mgr->SetUnitSkill(0, 9, 0, 40, 12);
    EXPECT_EQ(unit->Slots().effects->Data()[0].id, 0);

    EXPECT_TRUE(mgr->ApplyStatus(100, 2, 0, 2));
    EXPECT_EQ(unit->GetStatusEntry(1).row.id, 100);
    // The last argument is the cell: 9 is outside the side, so nothing is applied and the call
    // returns false.
    EXPECT_FALSE(mgr->ApplyStatus(100, 2, 0, 9));
}
} // namespace

namespace
{
// The effect loader's maker hands back the object the test gave as the request.
NuvraEngine::GameObject* SummonedModelOf(PooledLoad* load)
{
    // The cast does no check at run time, so a load started under this maker must carry a
    // GameObject as its request. Both fixtures below keep to that.
    return static_cast<NuvraEngine::GameObject*>(load->GetRequest());
}

// Starts each summon test with three loaded objects waiting in the manager's round list, two of
// which can serve key 912.
class BattleSummonTest : public BattleUnitChangesTest
{
protected:
    // Monster key 912 with its model definition (unit id 7912), key 913 without one; round
    // objects tagged 912, 913 and 912 again, in that order.
    void SetUp() override
    {
        BattleUnitChangesTest::SetUp();
        StoreFightTables();
        StoreMonsterTables(1, 100);
        const uint16_t keys[] = {912};
        const ModelDefRow models[] = {{7912, 3, 0}};
        DataMgr::get_Instance()->SetModelDefs(keys, models, 1);
        PooledModelLoader::SetMaker(kRoundObjectKind, &SummonedModelOf);
        const NuvraEngine::Quaternion still{0, 0, 0, 1};
        // The loads are queued in this order and the list keeps it, which is why the tests can
        // expect objects[0] first and objects[2] second for key 912. The monster key travels as a
        // float tag and is matched against the key later.
        for (const auto& [name, tag] : {std::pair{"first", 912.0f}, {"other", 913.0f}, {"second", 912.0f}})
        {
            objects.push_back(NewObject(name));
            mgr->GetEffectLoader()->Load(kRoundObjectKind, objects.back(), nullptr, true, {}, still, tag);
        }
        // The update completes the queued loads and moves the objects into the round list. The
        // maker has to stay installed until then; afterwards it is removed because it is shared by
        // later loads.
        mgr->Update();
        PooledModelLoader::SetMaker(kRoundObjectKind, nullptr);
    }

    static constexpr int32_t kRoundObjectKind = 4;
    // Holds the objects in load order, for comparison with what the manager hands out; the index
    // here does not move when the round list shrinks.
    std::vector<NuvraEngine::GameObject*> objects;
};

TEST_F(BattleSummonTest, ASummonTakesTheFirstTaggedObjectAndTheFirstFreeSlotFromItsStart)
{
    PlaceLineUp({{1, 3, 1, 1000, 50}, {1, 4, 2, 800, 50}});
    ASSERT_EQ(mgr->GetRoundObjects()->GetCount(), 3);
    const uint32_t maxHp = mgr->GetLivingMaxHp(1);
    const uint32_t hp = mgr->GetLivingHp(1);

    // Slot byte 4: slots 3 and 4 hold living units, so the monster joins at 5.
    EXPECT_EQ(mgr->SummonUnit(1, 912, 4, 1, 0), 5);
    const BattleManData* unit = mgr->GetFormationSlot(1, 5);
    EXPECT_EQ(unit->GetUnitId(), 7912);
    EXPECT_EQ(unit->GetRecord().word2, 3);
    EXPECT_EQ(unit->GetHp(), unit->GetMaxHp());
    EXPECT_FALSE(unit->IsOwn());
    // A summon adds to the side's maximum and current totals alike, so the bars of the side stay
    // in step with its units.
    EXPECT_EQ(mgr->GetLivingMaxHp(1), maxHp + unit->GetMaxHp());
    EXPECT_EQ(mgr->GetLivingHp(1), hp + unit->GetHp());
    // The object is renamed to the unit's serial number and leaves the round list, so what remains
    // starts with the object tagged 913.
    EXPECT_EQ(System::String::ToUtf8(objects[0]->get_name()), std::to_string(unit->GetSerial()));
    ASSERT_EQ(mgr->GetRoundObjects()->GetCount(), 2);
    EXPECT_EQ(mgr->GetRoundObjects()->Get(0), objects[1]);

    // With HP given, own on side 0; the second object of the key is taken next.
    EXPECT_EQ(mgr->SummonUnit(0, 912, 9, 1, 100), 8);
    EXPECT_EQ(mgr->GetFormationSlot(0, 8)->GetHp(), 100u);
    EXPECT_TRUE(mgr->GetFormationSlot(0, 8)->IsOwn());
    EXPECT_EQ(System::String::ToUtf8(objects[2]->get_name()), std::to_string(mgr->GetFormationSlot(0, 8)->GetSerial()));

    // No object of the key left, or a key without its model definition: nothing changes.
    EXPECT_EQ(mgr->SummonUnit(1, 912, 1, 1, 0), BattleMgr::kNoSlot);
    EXPECT_EQ(mgr->SummonUnit(1, 913, 1, 1, 0), BattleMgr::kNoSlot);
    EXPECT_EQ(mgr->GetFormationSlot(1, 0)->GetUnitId(), 0);
    EXPECT_EQ(mgr->GetRoundObjects()->GetCount(), 1);
}

// The mover below captures nothing and so writes to this namespace-scope list. It outlives a test
// and must be cleared before it is read.
std::vector<std::string> g_Moves;

TEST_F(BattleSummonTest, TheJoiningUnitsViewTakesItsObjectAndEntersThroughTheTurnController)
{
    PlaceLineUp({{1, 3, 1, 1000, 50}});
    const BattleMgr::ModelHooks saved = BattleMgr::GetModelHooks();
    static NuvraEngine::GameObject* s_Attached = nullptr;
    // The initializer of a static local runs once per process, so a repeated run of the test needs
    // this reset.
    s_Attached = nullptr;
    // Setting the view here is what gives the turn controller something to bring in; the release
    // hook stays as it was.
    BattleMgr::SetModelHooks({[](BattleManData* unit, NuvraEngine::GameObject* model, const PooledLoad*) {
                                  s_Attached = model;
                                  unit->SetView(model);
                                  return true;
                              },
                              saved.release});
    BattleTurnMgr::SetUnitMover([](System::Object* view, uint8_t kind, bool entering) {
        g_Moves.push_back(std::string(entering ? "enter " : "exit ") + (view != nullptr ? "view " : "none ") +
                          std::to_string(kind));
    });
    g_Moves.clear();

    // Slot byte 1 starts at cell 0. The kind, 3, is handed on to the entrance and comes back in
    // the recorded move.
    ASSERT_EQ(mgr->SummonUnit(1, 912, 1, 3, 0), 0);
    BattleMgr::SetModelHooks(saved);
    EXPECT_EQ(s_Attached, objects[0]);
    ASSERT_EQ(turns->GetPendingEntrances()->GetCount(), 1);
    EXPECT_EQ((*turns->GetPendingEntrances())[0]->view, objects[0]);
    // An exit without a view is still passed to the mover, which therefore has to accept null.
    turns->QueueExit(nullptr, 1);
    turns->RunEntrances();
    turns->RunExits();
    EXPECT_EQ(g_Moves, (std::vector<std::string>{"enter view 3", "exit none 1"}));
    // Running the moves empties both queues, so a second run would not repeat them.
    EXPECT_EQ(turns->GetPendingEntrances()->GetCount(), 0);
    EXPECT_EQ(turns->GetPendingExits()->GetCount(), 0);

    // The moves still queued when the battle is cleaned up go with its units, unrun.
    turns->QueueEntrance(objects[0], 1);
    turns->QueueExit(objects[0], 2);
    // The clean-up drops the queued moves instead of running them. The runs that follow find
    // nothing, and the record stays at the two moves made earlier.
    mgr->CleanUpBattle();
    EXPECT_EQ(turns->GetPendingEntrances()->GetCount(), 0);
    EXPECT_EQ(turns->GetPendingExits()->GetCount(), 0);
    turns->RunEntrances();
    turns->RunExits();
    BattleTurnMgr::SetUnitMover(nullptr);
    EXPECT_EQ(g_Moves.size(), 2u);
}

TEST_F(BattleSummonTest, AFullSideKeepsItsObjectsAndADrawnStartRepeatsWithTheSeed)
{
    std::vector<LineUpUnit> full;
    for (uint8_t slot = 0; slot < 9; ++slot)
        full.push_back({1, slot, static_cast<uint16_t>(slot + 1), 500, 40});
    PlaceLineUp(full);
    // With all nine cells taken the search fails before an object is used, so the list still has
    // three.
    EXPECT_EQ(mgr->SummonUnit(1, 912, 0, 1, 0), BattleMgr::kNoSlot);
    EXPECT_EQ(mgr->GetRoundObjects()->GetCount(), 3);

    // Slot byte 0 draws the start below 9 from the battle's numbers: the same seed, the same slot.
    uint8_t slots[2] = {};
    for (uint8_t& slot : slots)
    {
        PlayerDataMgr::get_Instance()->SetBattleSeed({2, 7, 3});
        BattleSeedState state{2, 7, 3};
        // Draws from a separate copy of the seed state, so the expected cell is computed without
        // advancing the battle's own numbers. The drawn value is already a cell index and needs no
        // shift by one, unlike a slot byte of 1 to 9.
        const int32_t drawn = BattleRandom::Next(9, state);
        slot = mgr->SummonUnit(0, 912, 0, 1, 0);
        EXPECT_EQ(slot, drawn);
        // Clears the cell for the second pass; a living unit there would push the same start on to
        // the next cell. Each pass uses one 912 object, so the two loaded by the fixture are just
        // enough.
        mgr->GetFormationSlot(0, slot)->ClearUnit();
    }
    EXPECT_EQ(slots[0], slots[1]);
}

// What the model services and the model hooks heard, as one line each.
std::vector<std::string> g_ModelCalls;

// Replaces the model services and hooks with versions that only write down what they were asked,
// so the tests can read the model, the variant and the order of calls from plain text.
class BattleModelChangeTest : public BattleUnitChangesTest
{
protected:
    // Model definitions 60 (model 8060, variant 2) and 62 (8062, 5); 61 has none. The model
    // services answer a new object named after what they were asked, which the kind-4 maker hands
    // back as the loaded object.
    void SetUp() override
    {
        BattleUnitChangesTest::SetUp();
        StoreFightTables();
        const uint16_t keys[] = {60, 62};
        const ModelDefRow models[] = {{8060, 2, 0}, {8062, 5, 0}};
        DataMgr::get_Instance()->SetModelDefs(keys, models, 2);
        savedServices = BattleStartRoutine::GetServices();
        savedHooks = BattleMgr::GetModelHooks();
        // Works on a copy, so the services not replaced here keep their installed versions.
        BattleStartServices services = savedServices;
        services.describeModel = [](const BattleManData* unit, int32_t key, float&, float&) -> System::Object* {
            const std::string name = "unit " + std::to_string(unit->GetUnitId()) + " key " + std::to_string(key);
            return Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name.c_str()));
        };
        services.describeModelRow = [](uint16_t modelId, uint16_t variant, int32_t key) -> System::Object* {
            const std::string name =
                "row " + std::to_string(modelId) + " " + std::to_string(variant) + " key " + std::to_string(key);
            return Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name.c_str()));
        };
        BattleStartRoutine::SetServices(services);
        // This attach hook reports success but sets no view; a test that needs the view has to set
        // it itself.
        BattleMgr::SetModelHooks({[](BattleManData*, NuvraEngine::GameObject* model, const PooledLoad*) {
                                      g_ModelCalls.push_back("attach " + System::String::ToUtf8(model->get_name()));
                                      return true;
                                  },
                                  [](BattleManData* unit) {
                                      g_ModelCalls.push_back("release " + std::to_string(unit->GetSlot()));
                                  }});
        PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, &SummonedModelOf);
        g_ModelCalls.clear();
    }
    void TearDown() override
    {
        // The maker, hooks and services are static and would reach into later tests. They are put
        // back before the base class takes down the battle.
        PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, nullptr);
        BattleMgr::SetModelHooks(savedHooks);
        BattleStartRoutine::SetServices(savedServices);
        BattleUnitChangesTest::TearDown();
    }

    BattleStartServices savedServices;
    BattleMgr::ModelHooks savedHooks{};
};

TEST_F(BattleModelChangeTest, ASceneModelIsLoadedAsARoundObjectUnderItsTag)
{
    // Key 61 has no model definition, so no load is started and nothing is left pending.
    EXPECT_EQ(mgr->LoadSceneModel(912, 61), nullptr);
    EXPECT_EQ(mgr->GetEffectLoader()->GetPendingCount(), 0);
    PooledLoad* load = mgr->LoadSceneModel(912, 62);
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->IsVisible());
    // The first argument becomes the load's tag, by which a later summon finds the object.
    EXPECT_EQ(load->GetValueA(), 912.0f);
    const NuvraEngine::Vector3 at = load->GetPosition();
    // A squared length of 0 means all three coordinates are 0: the object is loaded at the origin.
    EXPECT_EQ(at.x * at.x + at.y * at.y + at.z * at.z, 0.0f);
    mgr->Update();
    ASSERT_EQ(mgr->GetRoundObjects()->GetCount(), 1);
    // The name shows what the service was asked: model 8062 and variant 5 from definition 62, with
    // the tag as the key.
    EXPECT_EQ(System::String::ToUtf8(mgr->GetRoundObjects()->Get(0)->get_name()), "row 8062 5 key 912");
    // The model waits there for the summon of its tag (monster key 912's rows).
    StoreMonsterTables(1, 100);
    const uint16_t keys[] = {912};
    const ModelDefRow models[] = {{7912, 3, 0}};
    DataMgr::get_Instance()->SetModelDefs(keys, models, 1);
    // The summon matches the waiting object by its tag alone. The object was made for model 8062,
    // while the definition of key 912 names 7912, and it is still accepted and taken off the list.
    EXPECT_EQ(mgr->SummonUnit(1, 912, 3, 1, 0), 2);
    EXPECT_EQ(mgr->GetRoundObjects()->GetCount(), 0);
}

TEST_F(BattleModelChangeTest, AUnitChangesItsModelAndKeepsTheRestOfItsRecord)
{
    PlaceLineUp({{0, 2, 1, 1000, 50, 7}, {1, 4, 2, 800, 50}});
    BattleManData* unit = mgr->GetFormationSlot(0, 2);
    unit->TakeDamage(300);
    // A copy, not a reference: the unit's record is changed in place, and the comparisons below
    // need the old values.
    const BattleUnitState before = unit->GetRecord();
    const int32_t loading = mgr->GetUnitsLoading();

    mgr->ChangeUnitModel(0, 2, 60, 77);
    // The definition supplies word1 and word2, the call supplies the key in word3 and the form in
    // word5. The level, the template id and the attributes are carried over, and the 300 damage is
    // not healed.
    const BattleUnitState& after = unit->GetRecord();
    EXPECT_EQ(after.word1, 8060);
    EXPECT_EQ(after.word2, 2);
    EXPECT_EQ(after.word3, 60);
    EXPECT_EQ(after.word5, 77);
    EXPECT_EQ(after.word4, before.word4);
    EXPECT_EQ(after.core.id, 7);
    EXPECT_EQ(after.core.attrs.attr4, before.core.attrs.attr4);
    EXPECT_EQ(unit->GetHp(), 700u);
    EXPECT_TRUE(unit->IsAlive());
    // The unit counts as loading from the call until the update that attaches the new model.
    EXPECT_EQ(mgr->GetUnitsLoading(), loading + 1);
    mgr->Update();
    EXPECT_EQ(mgr->GetUnitsLoading(), loading);
    // The old model is released before the new one is attached. The name already says 8060, so the
    // record had its new model id when the service was asked.
    EXPECT_EQ(g_ModelCalls, (std::vector<std::string>{"release 2", "attach unit 8060 key 2"}));

    // A model id without its row, an empty cell and a cell outside the grid change nothing.
    g_ModelCalls.clear();
    // Each of these stops before the release hook: no definition for 61, no unit in cell 3, no
    // cell 9, no side 2. The empty call list and the unchanged loading count show that the old
    // model stays in place.
    mgr->ChangeUnitModel(0, 2, 61, 5);
    mgr->ChangeUnitModel(0, 3, 60, 5);
    mgr->ChangeUnitModel(0, 9, 60, 5);
    mgr->ChangeUnitModel(2, 0, 60, 5);
    mgr->Update();
    EXPECT_EQ(unit->GetUnitId(), 8060);
    EXPECT_EQ(unit->GetFormId(), 77);
    EXPECT_EQ(mgr->GetFormationSlot(0, 3)->GetUnitId(), 0);
    EXPECT_EQ(mgr->GetUnitsLoading(), loading);
    EXPECT_TRUE(g_ModelCalls.empty());
    EXPECT_EQ(mgr->GetLivingHp(0), 700u);
}
} // namespace
