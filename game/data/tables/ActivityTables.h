// ActivityTables: the static tables of the activities and achievements, a plain singleton
// beside the data manager: the activity definitions (looked up by their byte key, as the
// server's activity records name them, and by id, first row in table order), the activity link
// rows by key, the achievement rows by id, the pack offers by id and the world map's points (in
// table order). Each store replaces its table with the rows given
// (null: an empty table); rows of key or id 0 are kept out of the link and achievement tables,
// and the first row of a key or id wins. Lookups answer copies; a missing key gives a zeroed
// row. The rows come from the table files through the loaders, or from a fixture's writer.
// Main thread only.
#pragma once

#include "game/data/records/AchievementRow.h"
#include "game/data/records/ActivityDef.h"
#include "game/data/records/LinkRow.h"
#include "game/data/records/MapPointRecord.h"
#include "game/data/records/OfferRecord.h"
#include "game/framework/Singleton.h"

#include <cstdint>

class ActivityTables final : public Singleton<ActivityTables>
{
public:
    ActivityTables() {}

    void StoreActivityDefs(System::ArrayOf<ActivityDef>* rows);
    void StoreLinkRows(System::ArrayOf<LinkRow>* rows);
    void StoreAchievementRows(System::ArrayOf<AchievementRow>* rows);
    void StoreOfferRecords(System::ArrayOf<OfferRecord>* rows);
    void StoreMapPoints(System::ArrayOf<MapPointRecord>* rows);
    // The points in table order (never null once stored; null before).
    System::ArrayOf<MapPointRecord>* GetMapPoints() const { return mapPoints; }

    // The definition stored under the key (the first row of that key).
    ActivityDef GetActivityDef(uint8_t key) const;
    // The first definition in table order whose id is the id (a linear search).
    ActivityDef GetActivityDefById(uint16_t id) const;
    // The definitions in table order (null before the first store).
    System::ArrayOf<ActivityDef>* GetActivityDefs() const { return defs; }
    LinkRow GetLinkRow(uint16_t key) const;
    AchievementRow GetAchievementRow(uint16_t id) const;
    OfferRecord GetOfferRecord(uint16_t id) const;
    bool HasAchievementRow(uint16_t id) const { return FindAchievement(id) >= 0; }
    int32_t GetAchievementRowCount() const { return achievements == nullptr ? 0 : achievements->GetLength(); }

    static void RegisterClass(Runtime::ClassBuilder<ActivityTables>& builder);

private:
    // The index in the id-sorted achievement array, -1 when absent.
    int32_t FindAchievement(uint16_t id) const;

    System::ArrayOf<ActivityDef>* defs = nullptr;
    System::ArrayOf<LinkRow>* links = nullptr;
    // Sorted by id, unique ids.
    System::ArrayOf<AchievementRow>* achievements = nullptr;
    System::ArrayOf<OfferRecord>* offers = nullptr;
    System::ArrayOf<MapPointRecord>* mapPoints = nullptr;
};

// Registers the tables' class and its row records in the game's assembly; later calls do nothing.
void RegisterActivityTableClasses();
