// The rows a monster unit is built from: the monster row (by monster table key), the level row
// (by level: its scale value), the stat template (by id: base values or growth values, one per
// attribute) and the model definition (by monster id: its model and name); and the monster
// group a scripted battle fights (by group id: one wave's tactic group and titles and the
// monster of each grid cell). Plain values, stored by code (DataMgr::SetMonsterRows and its
// neighbours).
#pragma once

#include <cstdint>

// One skill of a monster: its id, and what the battle announces when the monster uses it.
struct MonsterSkillEntry
{
    uint16_t skillId;
    uint16_t announceKind;
    uint32_t announceTextId;
};

// 32 bytes: template id, growth template id, level word (level in the low half, stat template
// id in the high half), form value (its high half the basic skill id), kill flag and
// kill-chance byte, the two row bytes the unit record keeps, and two skills.
struct MonsterRow
{
    static constexpr int32_t kSkillCount = 2;

    uint16_t templateId;
    uint16_t growthTemplateId;
    uint32_t levelWord;
    uint32_t formValue;
    uint8_t killFlag;
    uint8_t killChance;
    uint8_t byteA;
    uint8_t byteB;
    MonsterSkillEntry skills[kSkillCount];

    uint16_t GetLevel() const { return static_cast<uint16_t>(levelWord & 0xFFFF); }
    uint16_t GetStatTemplateId() const { return static_cast<uint16_t>(levelWord >> 16); }
    uint16_t GetBasicSkillId() const { return static_cast<uint16_t>(formValue >> 16); }
};
static_assert(sizeof(MonsterRow) == 32);

// 32 bytes; the scale value sits at offset 24 (2762 is the scale of 1).
struct MonsterLevelRow
{
    uint8_t head[24];
    uint32_t scale;
    uint32_t tail;
};
static_assert(sizeof(MonsterLevelRow) == 32);

// 56 bytes: 14 values, one per attribute field of the unit record in record order.
struct StatTemplateRow
{
    static constexpr int32_t kValueCount = 14;

    int32_t values[kValueCount];
};
static_assert(sizeof(StatTemplateRow) == 56);

// 8 bytes: the model id (the unit id of a monster built from it; 0 gives no unit), the model
// variant and the name's text id.
struct ModelDefRow
{
    uint16_t modelId;
    uint16_t variant;
    uint32_t nameTextId;
};
static_assert(sizeof(ModelDefRow) == 8);

// One cell of a monster group: the monster id (0 = an empty cell), five values that replace the
// built monster's when not 0 (attribute 6, attribute 7, maximum HP, attribute 10, attribute 11)
// and the death presentation value the unit carries.
struct MonsterGroupMember
{
    static constexpr int32_t kOverrideCount = 5;

    uint16_t monsterId;
    uint16_t spare;
    uint32_t overrides[kOverrideCount];
    int32_t deathValue;
};
static_assert(sizeof(MonsterGroupMember) == 28);

// A monster group: the wave it makes (the enemy side's tactic group and the wave's title and
// subtitle text ids) and its nine cells in slot order.
struct MonsterGroupRow
{
    static constexpr int32_t kMemberCount = 9;

    uint16_t tacticGroupId;
    uint16_t spare;
    int32_t titleTextId;
    int32_t subtitleTextId;
    MonsterGroupMember members[kMemberCount];
};
static_assert(sizeof(MonsterGroupRow) == 12 + 9 * 28);
