// FixedRowTableFiles: the table files of the tables whose rows lie on file as in memory (an int32
// row count, then each row's bytes, little-endian; TableFileNames), named after their tables, of
// the demo rows the table bundle ships, in TableFileNames order. The demo rows are also given one
// table at a time for fixtures; then the reward table's file (RewardTableFile: per row its id, an
// entry count and the entries). Plain C++ over std::vector.
#pragma once

#include "game/data/records/AchievementRow.h"
#include "game/data/records/IconRecord.h"
#include "game/data/records/LineupRows.h"
#include "game/data/records/MapPointRecord.h"
#include "game/data/records/OfferRecord.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/tables/CharacterNodeTable.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "game/data/tables/ItemUseRules.h"
#include "game/data/tables/KindLevelTable.h"
#include "game/data/tables/LevelEntryRecords.h"
#include "game/data/tables/RuleTable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace FixedRowTableFiles
{
// Rule 4 (the challenge's win points) has level base 25, rule 13 tier table 2.
std::vector<RuleRow> RuleDemoRows();
// Item 302 is used without an amount question; item 303 starts effect 51 at level 2 (rules 1
// and 2), effect 51 being of level 2 in group 5.
std::vector<ItemUseRuleRecord> ItemUseRuleDemoRows();
std::vector<EffectGroupRecord> EffectGroupDemoRows();
// Entries 1 and 2: name texts 610001 and 610002, kinds 1 and 2, grades 3 and 4, icons 41 and 42.
std::vector<LevelEntryRecord> LevelEntryDemoRows();
// Rows 1 (kind 3, every level), 2 (kind 3, level 5) and 3 (kind 4, every level).
std::vector<KindLevelRow> KindLevelDemoRows();
// Icons 1 and 2: pictures 5001 and 5002.
std::vector<IconRecord> IconDemoRows();
// Slots 1 and 2: icons 31 and 32, name texts 620001 and 620003, attribute sets 1 and 2, asking
// requirement kind 1 of value 10 and 20.
std::vector<UpgradeSlotRecord> UpgradeSlotDemoRows();
// Set 1 (valid): item 302, grade 3, flag 900.
std::vector<CollectionSetHeadRecord> CollectionSetHeadDemoRows();
// Achievement 1: category 1, reached flag 1001, reward 1, claimed flag 1002, kind 1, value 10.
std::vector<AchievementRow> AchievementDemoRows();
// Offer 1: one item 302 at 80 (base price 100), amounts 1 to 5.
std::vector<OfferRecord> OfferDemoRows();
// The world map's points: scene 1 at (100, 200), kind 1, icon 2, name text 640001, walking to
// arrival point 1, and scene 2 at (-200000, 80000), kind 2, icon 3, name text 640002, walking to
// arrival point 2 (the arrival table's rows of the demo map, MapDemoArrivalRows).
std::vector<MapPointRecord> MapPointDemoRows();
// Item 1 with the first and third marks.
std::vector<ByteKeyItemRecord> ByteKeyItemDemoRows();
// Node 1: name text 630001, description 630002, type 1, colour 2, icon 71.
std::vector<CharacterNodeDetail> CharacterNodeDetailDemoRows();

// A reward list: its id and its entries {id, amount, kind} in order.
struct RewardDemoRow
{
    uint16_t id;
    std::vector<QuestRewardEntry> entries;
};
std::vector<uint8_t> RewardTableFile(const std::vector<RewardDemoRow>& rows);
// Reward 1 (the demo achievement's): item 302 x5 (kind 1) and 100 of kind 3; reward 2: item 301;
// reward 3 (kStepLadderReward), a ladder of steps read as (item, count it is reached at): item 301
// at 10, 302 at 25 and 310 at 50 (kind 1 each).
constexpr uint16_t kStepLadderReward = 3;
// Reward kStageReward, the pack of the stage map's first stage (window 45): the login's items 301,
// 302 (three) and 310 as its three item rewards, then a bonus of each bonus item (kStageBonusItems,
// of kinds 3, 6 and 7: the detail's three bonus totals, 120, 45 and 8).
constexpr uint16_t kStageReward = 4501;
struct BonusDemoItem
{
    uint16_t id;
    uint8_t kind;
    uint32_t nameText;
    uint32_t amount;
};
constexpr BonusDemoItem kStageBonusItems[3] = {{341, 3, 930470, 120}, {342, 6, 930471, 45}, {343, 7, 930472, 8}};
std::vector<RewardDemoRow> RewardDemoRows();

// Every table's file of its demo rows, named after the table.
std::vector<std::pair<std::string, std::vector<uint8_t>>> DemoAssets();
} // namespace FixedRowTableFiles
