/*
 * Builds sample records in memory and packs them into named byte files. Each demo-row function
 * creates fresh rows on every call and keeps no state, so they may be called in any order.
 * DemoAssets is where they meet: it hands fixed-size rows to CountedRowFile, which takes them
 * whole, and sends the reward lists through RewardTableFile, because their length varies from row
 * to row. Several rows refer to each other by id across tables, so an id changed in one function
 * may have to change in another.
 */
#include "tools/tables/FixedRowTableFiles.h"

#include "game/data/tables/TableFileLoad.h"
#include "tools/tables/CountedRowFile.h"

#include <cstring>
#include <type_traits>

namespace
{
// A row of zero bytes (its padding included: the files are the same on every run) that fill sets.
template <class Row, class Fill>
Row ZeroedRow(Fill fill)
{
    // Clearing an object with memset is defined only for trivially copyable types, so a row type
    // that gains a string or vector member stops compiling here.
    static_assert(std::is_trivially_copyable_v<Row>);
    Row row;
    // The clearing must come before fill. Row has no initialiser above, so a field that fill
    // leaves alone would otherwise hold whatever was on the stack.
    std::memset(static_cast<void*>(&row), 0, sizeof(Row));
    fill(row);
    return row;
}
} // namespace

namespace FixedRowTableFiles
{
std::vector<RuleRow> RuleDemoRows()
{
    return {ZeroedRow<RuleRow>([](RuleRow& row) {
                row.key = 4;
                row.levelBase = 25;
            }),
            ZeroedRow<RuleRow>([](RuleRow& row) {
                row.key = 13;
                row.tierTableId = 2;
            })};
}

std::vector<ItemUseRuleRecord> ItemUseRuleDemoRows()
{
    // The 51 that ends the second row is the id of the one row in EffectGroupDemoRows, so the two
    // must change together.
    return {ItemUseRuleRecord{302, ItemUseRuleRecord::kDirectUse, 0, 0, 0, 0}, ItemUseRuleRecord{303, 0, 2, 1, 2, 51}};
}

std::vector<EffectGroupRecord> EffectGroupDemoRows()
{
    return {EffectGroupRecord{51, 2, 5}};
}

std::vector<LevelEntryRecord> LevelEntryDemoRows()
{
    std::vector<LevelEntryRecord> rows;
    for (uint16_t id = 1; id <= 2; ++id)
        rows.push_back(ZeroedRow<LevelEntryRecord>([id](LevelEntryRecord& row) {
            row.id = id;
            row.nameText = 610000u + id;
            row.kind = static_cast<uint8_t>(id);
            // Arithmetic on a uint16_t is done in int, hence the narrowing casts; for id 2 this
            // line gives grade 4.
            row.grade = static_cast<uint8_t>(2 + id);
            row.iconId = static_cast<uint16_t>(40 + id);
        }));
    return rows;
}

std::vector<KindLevelRow> KindLevelDemoRows()
{
    return {KindLevelRow{1, 3, 0}, KindLevelRow{2, 3, 5}, KindLevelRow{3, 4, 0}};
}

std::vector<IconRecord> IconDemoRows()
{
    return {IconRecord{1, 5001}, IconRecord{2, 5002}};
}

std::vector<UpgradeSlotRecord> UpgradeSlotDemoRows()
{
    std::vector<UpgradeSlotRecord> rows;
    // Each slot takes two neighbouring text ids, odd then even: slot 1 has 620001 and 620002, slot
    // 2 has 620003 and 620004. The last field packs the required value into the upper 16 bits and
    // the requirement kind into the lower, so slot 2 holds (20 << 16) | 1 = 1310721.
    for (uint8_t id = 1; id <= 2; ++id)
        rows.push_back(UpgradeSlotRecord{id, 0, static_cast<uint16_t>(30 + id), 620000u + 2u * id - 1u, 620000u + 2u * id,
                                         id, 0, (static_cast<uint32_t>(10 * id) << 16) | 1u});
    return rows;
}

std::vector<CollectionSetHeadRecord> CollectionSetHeadDemoRows()
{
    return {ZeroedRow<CollectionSetHeadRecord>([](CollectionSetHeadRecord& row) {
        row.id = 1;
        row.valid = 1;
        row.itemId = 302;
        row.grade = 3;
        row.flagId = 900;
    })};
}

std::vector<AchievementRow> AchievementDemoRows()
{
    return {ZeroedRow<AchievementRow>([](AchievementRow& row) {
        row.id = 1;
        row.category = 1;
        row.sortKey = 1;
        row.reachedFlag = 1001;
        // Refers to the list with id 1 in RewardDemoRows, which must keep that id.
        row.rewardId = 1;
        row.claimedFlag = 1002;
        row.kind = 1;
        row.value1 = 10;
    })};
}

std::vector<OfferRecord> OfferDemoRows()
{
    return {ZeroedRow<OfferRecord>([](OfferRecord& row) {
        row.id = 1;
        // The amount sits in the upper 16 bits and the item id in the lower, so one of item 302 is
        // 65536 + 302 = 65838.
        row.item = (1u << 16) | 302u;
        row.basePrice = 100;
        row.price = 80;
        row.minValue = 1;
        row.maxValue = 5;
    })};
}

std::vector<MapPointRecord> MapPointDemoRows()
{
    return {ZeroedRow<MapPointRecord>([](MapPointRecord& row) {
        row.sceneId = 1;
        row.x = 100;
        row.y = 200;
        row.kind = 1;
        row.walkTarget = 1;
        row.iconNumber = 2;
        row.nameTextId = 640001;
    }),
            ZeroedRow<MapPointRecord>([](MapPointRecord& row) {
                row.sceneId = 2;
                // Needs a signed field wider than 16 bits, unlike the small coordinates of the
                // first point.
                row.x = -200000;
                row.y = 80000;
                row.kind = 2;
                row.walkTarget = 2;
                row.iconNumber = 3;
                row.nameTextId = 640002;
            })};
}

std::vector<ByteKeyItemRecord> ByteKeyItemDemoRows()
{
    return {ZeroedRow<ByteKeyItemRecord>([](ByteKeyItemRecord& row) {
        row.id = 1;
        // Marks are indexed from 0, and marks[1] stays false through the zero fill.
        row.marks[0] = true;
        row.marks[2] = true;
    })};
}

std::vector<CharacterNodeDetail> CharacterNodeDetailDemoRows()
{
    return {ZeroedRow<CharacterNodeDetail>([](CharacterNodeDetail& row) {
        row.key = 1;
        row.nameTextId = 630001;
        row.descriptionTextId = 630002;
        row.type = 1;
        row.colorIndex = 2;
        row.iconNumber = 71;
    })};
}

// Writes the lists field by field, because a row holding a vector cannot be copied as raw bytes. A
// row takes 3 bytes plus 7 for each entry, so reward 1 with its two entries takes 17.
std::vector<uint8_t> RewardTableFile(const std::vector<RewardDemoRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const RewardDemoRow& row : rows)
    {
        writer.WriteUInt16(row.id);
        // The count is a single byte, so a list must have at most 255 entries. An empty list is
        // written as a count of 0 with nothing after it.
        writer.WriteUInt8(static_cast<uint8_t>(row.entries.size()));
        for (const QuestRewardEntry& entry : row.entries)
        {
            writer.WriteUInt16(entry.wordA);
            writer.WriteUInt32(entry.value);
            writer.WriteUInt8(entry.byteA);
        }
    }
    return writer.GetBytes();
}

std::vector<RewardDemoRow> RewardDemoRows()
{
    // The stage pack's bonus entries are written with kind 1 like its other items. The kinds 3, 6
    // and 7 belong to kStageBonusItems and do not reach this file; the ids and amounts are read
    // from there so that the two stay in step.
    return {RewardDemoRow{1, {QuestRewardEntry{302, 5, 1}, QuestRewardEntry{0, 100, 3}}},
            RewardDemoRow{2, {QuestRewardEntry{301, 1, 1}}},
            RewardDemoRow{kStepLadderReward, {QuestRewardEntry{301, 10, 1}, QuestRewardEntry{302, 25, 1}, QuestRewardEntry{310, 50, 1}}},
            RewardDemoRow{kStageReward,
                          {QuestRewardEntry{301, 1, 1}, QuestRewardEntry{302, 3, 1}, QuestRewardEntry{310, 1, 1},
                           QuestRewardEntry{kStageBonusItems[0].id, kStageBonusItems[0].amount, 1},
                           QuestRewardEntry{kStageBonusItems[1].id, kStageBonusItems[1].amount, 1},
                           QuestRewardEntry{kStageBonusItems[2].id, kStageBonusItems[2].amount, 1}}}};
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> DemoAssets()
{
    // Once packed, a file is plain bytes without its row type, so a name paired with another
    // table's rows would still compile. Check both halves of a pair when adding one.
    return {
        {TableFileNames::kRules, CountedRowFile(RuleDemoRows())},
        {TableFileNames::kItemUseRules, CountedRowFile(ItemUseRuleDemoRows())},
        {TableFileNames::kEffectGroups, CountedRowFile(EffectGroupDemoRows())},
        {TableFileNames::kLevelEntries, CountedRowFile(LevelEntryDemoRows())},
        {TableFileNames::kKindLevels, CountedRowFile(KindLevelDemoRows())},
        {TableFileNames::kIcons, CountedRowFile(IconDemoRows())},
        {TableFileNames::kUpgradeSlots, CountedRowFile(UpgradeSlotDemoRows())},
        {TableFileNames::kCollectionSetHeads, CountedRowFile(CollectionSetHeadDemoRows())},
        {TableFileNames::kAchievements, CountedRowFile(AchievementDemoRows())},
        {TableFileNames::kOffers, CountedRowFile(OfferDemoRows())},
        {TableFileNames::kMapPoints, CountedRowFile(MapPointDemoRows())},
        {TableFileNames::kByteKeyItems, CountedRowFile(ByteKeyItemDemoRows())},
        {TableFileNames::kCharacterNodeDetails, CountedRowFile(CharacterNodeDetailDemoRows())},
        {TableFileNames::kRewards, RewardTableFile(RewardDemoRows())},
    };
}
} // namespace FixedRowTableFiles
