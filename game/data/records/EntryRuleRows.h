// The rows of the owned entries' rules: LevelRecord (by level: the amount a level-up needs),
// StageRecord (by stage number: whether the stage is blocked, its tier, its four requirements
// and its required level) and GradeRequirementRecord (by grade, grade + 100 for head-kind
// entries: the four requirements of raising the grade). A requirement names an item id (0xFFFF
// and 0 have the meanings the checks give them) and the amount needed. Plain fixed-size values,
// the fields in file order (spare bytes keep their position); read from their table files by
// EntryRuleTables.
#pragma once

#include <cstdint>

struct EntryRequirement
{
    uint16_t itemId;
    uint8_t amount;
    uint8_t spare;
};
static_assert(sizeof(EntryRequirement) == 4);

struct LevelRecord
{
    uint16_t level;
    uint8_t spare2[6];
    uint32_t requiredAmount;
    uint8_t spare12[20];
};
static_assert(sizeof(LevelRecord) == 32);

struct StageRecord
{
    static constexpr int32_t kRequirementCount = 4;

    uint8_t blocked;
    uint8_t stage;
    uint8_t tier;
    uint8_t spare3;
    EntryRequirement requirements[kRequirementCount];
    uint8_t spare20[4];
    uint8_t requiredLevel;
    uint8_t spare25[7];
};
static_assert(sizeof(StageRecord) == 32);

struct GradeRequirementRecord
{
    static constexpr int32_t kRequirementCount = 4;

    uint8_t key;
    uint8_t spare1;
    EntryRequirement requirements[kRequirementCount];
};
static_assert(sizeof(GradeRequirementRecord) == 18);
