// The rows of the owned entries' rules: LevelRecord (by level: the amount a level-up needs),
// StageRecord (by stage number, the unit titles' ladder: whether the stage is blocked (the title
// window reads the same byte as the title the row requires), its tier, its four requirements, its
// name text, its required level and its three bonuses {attribute kind, a second byte, value}), GradeRequirementRecord (by grade, grade + 100 for head-kind
// entries: the four requirements of raising the grade) and TalentEntry (by id: one node of a
// leader's talent tree: the tree class it belongs to, its tab (0..4), the tab's name, its grid
// slot (1-based, 0 = none), its slot record, its highest level and the levels of other slots of
// its tab it needs). A requirement names an item id (0xFFFF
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

struct StageBonus
{
    uint8_t kind;
    uint8_t extra;
    uint16_t value;
};
static_assert(sizeof(StageBonus) == 4);

struct StageRecord
{
    static constexpr int32_t kRequirementCount = 4;
    static constexpr int32_t kBonusCount = 3;

    uint8_t blocked;
    uint8_t stage;
    uint8_t tier;
    uint8_t spare3;
    EntryRequirement requirements[kRequirementCount];
    uint32_t nameTextId;
    uint8_t requiredLevel;
    uint8_t spare25[3];
    StageBonus bonuses[kBonusCount];

    uint8_t RequiredTitle() const { return blocked; }
};
static_assert(sizeof(StageRecord) == 40);

struct GradeRequirementRecord
{
    static constexpr int32_t kRequirementCount = 4;

    uint8_t key;
    uint8_t spare1;
    EntryRequirement requirements[kRequirementCount];
};
static_assert(sizeof(GradeRequirementRecord) == 18);

struct TalentPrereq
{
    uint8_t slot;
    uint8_t level;
};

struct TalentEntry
{
    static constexpr int32_t kPrereqCount = 3;

    uint16_t id;
    uint8_t kind;
    uint8_t tab;
    uint32_t tabNameText;
    uint8_t slot;
    uint8_t spare9;
    uint16_t slotRecordId;
    uint8_t maxLevel;
    TalentPrereq prereqs[kPrereqCount];
    uint8_t spare19;
};
static_assert(sizeof(TalentEntry) == 20);
