/*
 * Turns a hero's raw byte block into a unit record for the battle rules. BuildHeroUnit reads the
 * block through Word and Dword, which answer 0 past its end, copies the attributes in one piece
 * and hands the skills to FillSkillSlots. That in turn uses SkillSlot to look up each skill's row.
 * The block offsets and the record's layout have to stay in step.
 */
#include "game/windows/battle/rules/BattleMgr.h"
#include "game/windows/battle/rules/BattleRules.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
// Little-endian: bytes 0x34, 0x12 give 0x1234. A word that is only partly inside the block counts
// as 0.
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
// The 48 attribute bytes fill the record from 44 up to 92, where attr21 begins, so the copy must
// not reach it. These checks stop the build if the layout moves.
static_assert(offsetof(BattleUnitState, core.attrs) == 44);
static_assert(offsetof(BattleUnitState, core.attrs.attr21) == 92);
} // namespace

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

// Types 101 to 109 index the table, so 104 gives 6 and 105 gives 4; other types give 6.
uint16_t BattleRules::BasicSkillOfWeapon(int32_t weaponType)
{
    static constexpr uint16_t kSkills[] = {1, 2, 3, 6, 4, 5, 6, 7, 8};
    return weaponType >= 101 && weaponType <= 109 ? kSkills[weaponType - 101] : 6;
}

// skillPairs alternates skill id and level. The first pair goes to effectB, the later ones to the
// effects array.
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
    slots.effectB = SkillSlot(skillPairs[0], skillPairs[1]);
    int32_t next = 0;
    // next moves only when a skill is stored, so skipped pairs leave no gaps. The loop ends when
    // the array is full, and flag2 to flag4 are only ever switched on here.
    for (int32_t i = 1; i < pairCount && slots.effects != nullptr && next < slots.effects->GetLength(); ++i)
    {
        const uint16_t id = skillPairs[i * 2];
        if (id == 0 || (FindSkill(id).flags & 0x8) != 0)
            continue;
        const BattleEffectEntry slot = SkillSlot(id, skillPairs[i * 2 + 1]);
        slots.effects->Data()[next++] = slot;
        const uint16_t category = slot.wordA;
        record.flag2 = record.flag2 || category == 6;
        record.flag3 = record.flag3 || category == 10;
        record.flag4 = record.flag4 || category == 8;
    }
}

BattleUnitState BattleRules::BuildHeroUnit(uint8_t side, uint8_t slot, const uint8_t* block, int32_t length)
{
    BattleUnitState record;
    record.Init(0);
    // Without a block, or with 0 in its first word, the result is the freshly initialised record.
    if (block == nullptr || length <= 0 || Word(block, length, 0) == 0)
        return record;
    record.indexA = side;
    record.indexB = slot;
    record.word1 = Word(block, length, 0);
    record.core.id = Word(block, length, 2);
    const uint16_t classWord = Word(block, length, 4);
    record.core.byteB = static_cast<uint8_t>(classWord & 0xFF);
    record.byteA = length > 6 ? block[6] : 0;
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
