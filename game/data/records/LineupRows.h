// The rows the lineup, bond and entry-upgrade rules read besides the unit table: bonds (condition
// and effect), assist effects, the hero profile of a unit template (what the battle unit row
// lacks: the second category byte, the name text, the bond list and the level-value table),
// the bond gate rows of condition kind 7, the named rows condition kind 6 names, and the upgrade
// level rows (materials and costs per
// level) and the entry records of the player's owned entries (EntryRecord). Plain fixed-size values, read from their table files or stored by code (LineupTables),
// their bytes as they lie here being the rows on file; a zeroed row stands for a
// missing key.
#pragma once

#include <cstddef>
#include <cstdint>

// 48 bytes on file. The condition holds by kind 1-8; its parameters are ids or amounts by kind
// (0 is skipped where the kind lists ids). Effect kinds 1-55 are attributes with an amount;
// 103 replaces skill 0 and 102 skill 1 (the value is the skill id); effect 2 kind 0 is none.
struct BondRecord
{
    static constexpr int32_t kParameterCount = 8;

    uint16_t id;
    uint8_t conditionKind;
    uint8_t effect1Kind;
    uint16_t parameters[kParameterCount];
    uint16_t effect1Value;
    uint8_t effect2Kind;
    uint8_t spare;
    uint16_t effect2Value;
    uint16_t spare2;
    uint32_t nameTextId;
    uint8_t tail[16];
};
static_assert(sizeof(BondRecord) == 48);

// One attribute bonus of a slot grade: the attribute kind (0: none) and its value in per mille.
struct SlotBonusEntry
{
    uint8_t kind;
    uint8_t spare;
    uint16_t perMille;
};

// An assist entry's effect: its grade and its match word (low 8 bits the match kind, 1 the
// category byte, 2 the kind key; high 16 bits the value matched). Its two bonus entries follow the condition word, so the 8-byte rows of older files keep their
// offsets and read with no bonus.
struct AssistEffectRecord
{
    static constexpr int32_t kBonusCount = 2;
    static constexpr size_t kShortRowBytes = 8;

    uint8_t id;
    uint8_t grade;
    uint16_t spare;
    uint32_t matchWord;
    SlotBonusEntry bonuses[kBonusCount];

    uint8_t MatchKind() const { return static_cast<uint8_t>(matchWord & 0xFF); }
    uint16_t MatchValue() const { return static_cast<uint16_t>(matchWord >> 16); }
};
static_assert(sizeof(AssistEffectRecord) == 16);

// Keyed by the unit template id. Bond k of the list is bond number k + 1 (id 0: none); the
// level values are read by a 1-based index field of the roster row (valueCount of them). The
// hero's card, as a reward shows it: its icon id, frame byte and grade value (files of the older
// 56-byte rows have none: zero).
struct HeroProfileRow
{
    static constexpr int32_t kBondCount = 8;
    static constexpr int32_t kLevelValueCount = 16;
    static constexpr size_t kShortRowBytes = 56;

    uint16_t templateId;
    uint8_t secondCategory;
    uint8_t valueCount;
    uint32_t nameTextId;
    uint16_t bondIds[kBondCount];
    uint16_t levelValues[kLevelValueCount];
    uint16_t cardIconId;
    uint8_t frameByte;
    uint8_t spare;
    uint32_t gradeValue;
};
static_assert(sizeof(HeroProfileRow) == 64);

// 32 bytes keyed by its first byte; condition kind 7 compares its third byte.
struct BondGateRow
{
    uint8_t bytes[32];

    uint8_t Key() const { return bytes[0]; }
};
static_assert(sizeof(BondGateRow) == 32);

// 24 bytes keyed by its first byte; condition kind 6 shows its name.
struct BondNamedRow
{
    uint8_t key;
    uint8_t spare[3];
    uint32_t nameTextId;
    uint8_t tail[16];
};
static_assert(sizeof(BondNamedRow) == 24);

// Keyed by level: the count of each of the two upgrade materials the level requires, per grade
// 1-5 (element grade - 1) the first and the second cost of the level, and per material the
// level's success rate in tenths of a percent.
struct UpgradeLevelRow
{
    static constexpr int32_t kMaterialCount = 2;
    static constexpr int32_t kGradeCount = 5;

    uint8_t level;
    uint8_t spare;
    uint16_t materialCounts[kMaterialCount];
    uint16_t spare2;
    uint32_t firstCosts[kGradeCount];
    uint32_t secondCosts[kGradeCount];
    uint16_t rates[kMaterialCount];
};
static_assert(sizeof(UpgradeLevelRow) == 52);

// The record of one of the lineup's six upgrade slots, keyed by its id (20 bytes): its name and
// description texts, icon and attribute set, and its requirement word (low byte the requirement
// kind, upper 16 bits its value).
struct UpgradeSlotRecord
{
    uint8_t id;
    uint8_t spare1;
    uint16_t iconId;
    uint32_t nameTextId;
    uint32_t descriptionTextId;
    uint16_t attributeSetId;
    uint16_t spare14;
    uint32_t requirement;

    uint8_t RequirementKind() const { return static_cast<uint8_t>(requirement & 0xFF); }
    uint16_t RequirementValue() const { return static_cast<uint16_t>(requirement >> 16); }
};
static_assert(sizeof(UpgradeSlotRecord) == 20);

// The data record of an owned entry, keyed by the entry id (168 bytes). The fields the entry lists
// and checks read are named; the rest of the record is kept as its bytes.
struct EntryRecord
{
    uint16_t id;
    uint16_t classId;
    // The entry's stage (window 27 rates a transfer by the distance of two stages).
    uint8_t stage;
    uint8_t spare5[2];
    // 0: the first advance path; any other value: the second.
    uint8_t pathFlag;
    uint32_t nameTextId;
    uint8_t spare12[4];
    // 0 to 4.
    uint8_t kind;
    uint8_t group;
    // 9: the entry has no skill tree.
    uint8_t treeClass;
    uint8_t spare19[141];
    // The entry's looks: the icon id of each (0 past the last look).
    uint16_t iconIds[4];
};
static_assert(sizeof(EntryRecord) == 168);
