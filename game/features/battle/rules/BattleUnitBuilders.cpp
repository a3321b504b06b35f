/*
 * Turns three kinds of source data into the unit record that the battle works with: the player's
 * own characters, monster table rows and raw hero byte blocks. Each builder starts from an
 * initialised record, gives it back as it is when the source is missing, and otherwise fills
 * identity, attributes and then skills. The player and hero builders finish in FillSkillSlots,
 * which reads flag1 from the record, so that flag has to be set before the call. The monster
 * builder places its skills itself.
 */
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRules.h"
#include "platform/runtime/NumericConversion.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
// Reads a little-endian word; 0 when its two bytes do not both lie before length, so callers can
// read a short block without a bounds test. Bytes 0x34, 0x12 give 0x1234.
uint16_t Word(const uint8_t* block, int32_t length, int32_t at)
{
    return at + 2 <= length ? static_cast<uint16_t>(block[at] | block[at + 1] << 8) : 0;
}

uint32_t Dword(const uint8_t* block, int32_t length, int32_t at)
{
    return static_cast<uint32_t>(Word(block, length, at)) | static_cast<uint32_t>(Word(block, length, at + 2)) << 16;
}

constexpr int32_t kAttributeAt = 12;
constexpr int32_t kAttributeBytes = 48;
constexpr int32_t kSkillPairsAt = 64;
constexpr int32_t kSkillPairCount = 2;
// The hero builder copies 48 raw bytes onto attrs, so the layout is fixed here: 44 + 48 = 92, the
// offset at which attr21 begins and the copy has to stop.
static_assert(offsetof(BattleUnitState, core.attrs) == 44);
static_assert(offsetof(BattleUnitState, core.attrs.attr21) == 92);
static_assert(offsetof(BattleUnitState, effects.byteA) == 102);

// The level scale that gives a factor of 1.
constexpr float kLevelScaleOne = 2762.0f;

// Flags add up over a unit's skills: one that is set stays set when later skills have another
// category.
void SetCategoryFlags(BattleUnitState& record, uint16_t category)
{
    record.flag2 = record.flag2 || category == 6;
    record.flag3 = record.flag3 || category == 10;
    record.flag4 = record.flag4 || category == 8;
}

// The record's first attribute fields in record order, each given one computed value.
void SetMonsterAttributes(BattleAttrEntry& a, const int32_t (&v)[StatTemplateRow::kValueCount])
{
    a.attr1 = v[0];
    a.attr2 = v[1];
    a.attr3 = v[2];
    a.attr4 = v[3];
    a.attr5 = v[4];
    a.attr6 = static_cast<uint16_t>(v[5]);
    a.attr7 = static_cast<uint16_t>(v[6]);
    a.attr8 = static_cast<uint16_t>(v[7]);
    // The casts keep the low bits: 300 would be stored in a byte field as 44.
    a.attr9 = static_cast<uint8_t>(v[8]);
    a.attr10 = static_cast<uint8_t>(v[9]);
    a.attr11 = static_cast<uint16_t>(v[10]);
    a.attr12 = static_cast<uint16_t>(v[11]);
    a.attr13 = static_cast<uint16_t>(v[12]);
    a.attr14 = static_cast<uint16_t>(v[13]);
}
// The calculated attributes 6..26 into the record's attribute block (offsets 44..91), each cut
// to its field.
void SetCalculatedAttributes(BattleAttrEntry& a, const FinalAttributes& f)
{
    a.attr1 = static_cast<int32_t>(f.attr6);
    a.attr2 = static_cast<int32_t>(f.attr7);
    a.attr3 = f.attr8;
    a.attr4 = static_cast<int32_t>(f.attr9);
    a.attr5 = static_cast<int32_t>(f.attr10);
    a.attr6 = f.attr11;
    a.attr7 = f.attr12;
    a.attr8 = f.attr13;
    a.attr9 = f.attr14;
    a.attr10 = f.attr15;
    a.attr11 = f.attr16;
    a.attr12 = f.attr17;
    a.attr13 = f.attr18;
    a.attr14 = f.attr19;
    a.attr15 = f.attr20;
    a.attr16 = f.attr21;
    a.attr17 = f.attr22;
    a.attr18 = f.attr23;
    a.attr19 = f.attr24;
    a.attr20 = f.attr26;
}

// The item kind of the weapon the unit wears (equipment slot 0); 0 without one.
int32_t WeaponTypeOf(const UnitStats& equipment)
{
    const int32_t index = equipment.equipSlots[0];
    // The 0 returned here makes BasicSkillOfWeapon choose its default, skill 6.
    if (index < 0 || !PlayerDataMgr::HasInstance())
        return 0;
    const uint16_t itemId = PlayerDataMgr::get_Instance()->GetItemRowAt(index).id;
    return itemId == 0 ? 0 : DataMgr::get_Instance()->GetItem(itemId).type;
}
} // namespace

// A low byte of 0 in slotWord marks the leader and the high byte is the slot: 0x0300 is the leader
// in slot 3. The unit is put on side 0.
BattleUnitState BattleRules::BuildPlayerUnit(uint16_t slotWord, const PlayerRow& character, const UnitStats& equipment)
{
    BattleUnitState record;
    record.Init(0);
    if (character.dataId == 0)
        return record;
    // A flat local copy, id at even and amount at odd places, so the replacements below leave the
    // character row unchanged.
    uint16_t pairs[PlayerRow::kPairCount * 2];
    for (int32_t i = 0; i < PlayerRow::kPairCount; ++i)
    {
        pairs[i * 2] = character.pairs[i].key;
        pairs[i * 2 + 1] = character.pairs[i].amount;
    }
    const CharacterRow row = DataMgr::get_Instance()->GetCharacter(character.dataId);

    const bool leader = (slotWord & 0xFF) == 0;
    record.indexA = 0;
    record.indexB = static_cast<uint8_t>(slotWord >> 8);
    record.byteA = equipment.sizeClass;
    record.word1 = character.dataId;
    record.word5 = row.id;
    record.flag1 = leader;
    record.core.id = character.Level();
    SetCalculatedAttributes(record.core.attrs, equipment.values);
    record.core.attrs.attr21 = static_cast<uint16_t>(equipment.power);
    record.core.attrs.attr22 = row.value4;

    // Replaces the ids of the first two pairs and keeps their amounts. It runs before the leader's
    // check, so replaced ids are tested as well.
    if (s_PlayerSkillSource != nullptr)
        for (int32_t i = 0; i < 2; ++i)
            pairs[i * 2] = s_PlayerSkillSource(i, character, equipment);
    if (leader)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        record.name = player->GetName();
        // An unavailable skill becomes a zero pair, which FillSkillSlots skips from the second
        // pair on.
        for (int32_t i = 0; i < PlayerRow::kPairCount; ++i)
            if (!PlayerDataMgr::IsSkillAvailable(pairs[i * 2]))
                pairs[i * 2] = pairs[i * 2 + 1] = 0;
    }
    else if (row.nameText != 0)
        record.name = TextUtil::GetText(row.nameText);
    FillSkillSlots(record, BasicSkillOfWeapon(WeaponTypeOf(equipment)), pairs, PlayerRow::kPairCount);
    return record;
}

BattleEffectEntry BattleRules::SkillSlot(uint16_t skillId, uint16_t level)
{
    const SkillRow skill = FindSkill(skillId);
    BattleEffectEntry slot{};
    slot.id = skillId;
    slot.wordA = skill.category;
    slot.wordB = level;
    slot.byteA = skill.value17;
    return slot;
}

// monsterKey selects the row with level, templates and skills; monsterId selects the model and its
// name. The stat lookups are tested before a field is written, so a missing one gives the
// untouched initial record.
BattleUnitState BattleRules::BuildMonsterUnit(uint8_t side, uint8_t slot, uint16_t monsterId, uint16_t monsterKey)
{
    BattleUnitState record;
    record.Init(0);
    const DataMgr* data = DataMgr::get_Instance();
    const MonsterRow monster = data->GetMonsterRow(monsterKey);
    if (monster.templateId == 0 || monster.GetStatTemplateId() == 0 || monster.growthTemplateId == 0)
        return record;
    const uint32_t scale = data->GetMonsterLevelRow(monster.GetLevel()).scale;
    const StatTemplateRow base = data->GetStatTemplate(monster.GetStatTemplateId());
    const StatTemplateRow growth = data->GetStatTemplate(monster.growthTemplateId);
    if (scale == 0 || base.values[0] == 0 || growth.values[0] == 0)
        return record;

    const ModelDefRow model = data->GetModelDef(monsterId);
    record.word1 = model.modelId;
    record.word2 = model.variant;
    if (model.nameTextId != 0)
        record.name = TextUtil::GetText(model.nameTextId);
    record.indexA = side;
    record.indexB = slot;
    record.word3 = monsterId;
    record.word4 = monster.templateId;
    record.word5 = static_cast<uint16_t>(monster.formValue & 0xFFFF);
    record.core.id = monster.GetLevel();
    record.core.byteA = monster.byteA;
    record.core.byteB = monster.byteB;

    // Growth acts as a percentage: at scale 2762 a growth of 100 keeps the base value. With scale
    // 5524, base 105 and growth 33 the result is 0.02 x 105 x 33 = 69.3, floored to 69.
    const float k = static_cast<float>(scale) / kLevelScaleOne * 0.01f;
    int32_t values[StatTemplateRow::kValueCount];
    for (int32_t i = 0; i < StatTemplateRow::kValueCount; ++i)
    {
        const float scaled = k * static_cast<float>(base.values[i]);
        values[i] = Runtime::FloorToInt32(scaled * static_cast<float>(growth.values[i]));
    }
    SetMonsterAttributes(record.core.attrs, values);
    record.effects.byteA = monster.killFlag != 0 ? monster.killChance : 0;

    BattleEffectSet& slots = record.effects;
    slots.effectA.id = monster.GetBasicSkillId();
    slots.effectA.wordB = 1;
    slots.effectC = SkillSlot(kFallbackSkill, 1);
    // Skills keep their table position, so an empty entry leaves its slot as it was;
    // FillSkillSlots closes such gaps instead.
    for (int32_t i = 0; i < MonsterRow::kSkillCount && i < slots.effects->GetLength(); ++i)
    {
        const MonsterSkillEntry& skill = monster.skills[i];
        if (skill.skillId == 0)
            continue;
        BattleEffectEntry entry = SkillSlot(skill.skillId, 1);
        entry.intA = skill.announceKind;
        entry.intB = static_cast<int32_t>(skill.announceTextId);
        slots.effects->Data()[i] = entry;
        SetCategoryFlags(record, entry.wordA);
    }
    return record;
}

uint16_t BattleRules::BasicSkillOfWeapon(int32_t weaponType)
{
    // Indexed from type 101: 104 gives skill 6, 105 gives 4 and 109 gives 8.
    static constexpr uint16_t kSkills[] = {1, 2, 3, 6, 4, 5, 6, 7, 8};
    return weaponType >= 101 && weaponType <= 109 ? kSkills[weaponType - 101] : 6;
}

void BattleRules::FillSkillSlots(BattleUnitState& record, uint16_t basicSkillId, const uint16_t* skillPairs,
                                 int32_t pairCount)
{
    BattleEffectSet& slots = record.effects;
    slots.effectA = BattleEffectEntry{};
    slots.effectA.id = basicSkillId;
    slots.effectA.wordB = 1;
    slots.effectC = SkillSlot(kFallbackSkill, 1);
    if (record.flag1 && BattleMgr::get_Instance()->GetBattleKindByte(9) == 0)
        slots.effectD = SkillSlot(kSpecialSkill, 1);
    if (pairCount <= 0)
        return;
    // The first pair is stored even with id 0, and without the flag test that the later pairs get.
    slots.effectB = SkillSlot(skillPairs[0], skillPairs[1]);
    // Counts stored skills, not pairs, so skipped ones leave no gap: with ids 10, 0, 12 and no 0x8
    // flag, 12 lands in effects[0].
    int32_t next = 0;
    for (int32_t i = 1; i < pairCount && slots.effects != nullptr && next < slots.effects->GetLength(); ++i)
    {
        const uint16_t id = skillPairs[i * 2];
        if (id == 0 || (FindSkill(id).flags & 0x8) != 0)
            continue;
        const BattleEffectEntry slot = SkillSlot(id, skillPairs[i * 2 + 1]);
        slots.effects->Data()[next++] = slot;
        SetCategoryFlags(record, slot.wordA);
    }
}

// Block layout as read here: words at 0, 2, 4 and 8, a byte at 6, 48 attribute bytes from 12, a
// dword at 60 and two pairs of skill id and level from 64.
BattleUnitState BattleRules::BuildHeroUnit(uint8_t side, uint8_t slot, const uint8_t* block, int32_t length)
{
    BattleUnitState record;
    record.Init(0);
    if (block == nullptr || length <= 0 || Word(block, length, 0) == 0)
        return record;
    record.indexA = side;
    record.indexB = slot;
    record.word1 = Word(block, length, 0);
    record.core.id = Word(block, length, 2);
    const uint16_t classWord = Word(block, length, 4);
    record.core.byteB = static_cast<uint8_t>(classWord & 0xFF);
    record.byteA = length > 6 ? block[6] : 0;
    // The test keeps the copy size positive. A block of 30 bytes supplies 18 attribute bytes and
    // the rest keep their initial values.
    if (length > kAttributeAt)
        std::memcpy(&record.core.attrs, block + kAttributeAt,
                    static_cast<size_t>(std::min(kAttributeBytes, length - kAttributeAt)));
    record.core.attrs.attr21 = static_cast<uint16_t>(Dword(block, length, 60));
    uint16_t pairs[kSkillPairCount * 2];
    for (int32_t i = 0; i < kSkillPairCount * 2; ++i)
        pairs[i] = Word(block, length, kSkillPairsAt + i * 2);
    FillSkillSlots(record, Word(block, length, 8), pairs, kSkillPairCount);
    return record;
}
