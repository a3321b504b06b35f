// CollectionTables: the two static tables of the role collection, a plain singleton beside the
// data manager: the entries (CollectionEntryRecord by byte id: its sort order, the player flag
// that marks it owned, its list kind, the role it shows, its quality and its experience steps)
// and the sets (CollectionSetRecord by byte id: the name text, the member entry ids, the kind,
// the attribute bonuses, the description text and the icon number), and the bonus thresholds of
// the collection's total points (CollectionThresholdRecord by line, in table order). Each store replaces its
// table (null: empty); rows of id 0 are kept out and the first row of an id wins. Lookups
// answer copies; a missing id gives a zeroed row. The rows come from the table files through
// their loaders, or from a fixture's writer. Main thread only.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

// An attribute bonus of a set or an entry's step: the attribute kind (0 = an empty place) and its value.
struct CollectionBonus
{
    uint8_t kind;
    uint16_t value;

    static void RegisterClass(Runtime::ClassBuilder<CollectionBonus>& builder);
};

// One experience step of an entry: the experience it needs, the points it is worth reached and
// the attribute bonuses it gives (null: none).
struct CollectionStep
{
    uint16_t need;
    uint8_t points;
    System::ArrayOf<CollectionBonus>* bonuses;

    static void RegisterClass(Runtime::ClassBuilder<CollectionStep>& builder);
};

struct CollectionEntryRecord
{
    uint8_t id;
    uint8_t order;
    uint16_t ownedFlag;
    uint8_t kind;
    uint16_t roleId;
    uint8_t quality;
    System::ArrayOf<CollectionStep>* steps;

    static void RegisterClass(Runtime::ClassBuilder<CollectionEntryRecord>& builder);
};

struct CollectionSetRecord
{
    uint8_t id;
    uint32_t nameTextId;
    System::ArrayOf<uint16_t>* members;
    uint8_t kind;
    System::ArrayOf<CollectionBonus>* bonuses;
    // The set's description text and the number of its icon (window 127's slots).
    uint32_t descriptionTextId;
    uint16_t iconNumber;

    static void RegisterClass(Runtime::ClassBuilder<CollectionSetRecord>& builder);
};

// A bonus threshold of the total points: the threshold (0: an unused line) and its bonuses.
struct CollectionThresholdRecord
{
    uint16_t threshold;
    System::ArrayOf<CollectionBonus>* bonuses;

    static void RegisterClass(Runtime::ClassBuilder<CollectionThresholdRecord>& builder);
};

// The head of a set as window 127's set pages show it: the set it heads (id), whether it is shown
// (valid), the item that stands for the set, its grade and the player flag that opens the set.
struct CollectionSetHeadRecord
{
    uint8_t id;
    uint8_t valid;
    uint16_t itemId;
    uint8_t grade;
    uint16_t flagId;

    static void RegisterClass(Runtime::ClassBuilder<CollectionSetHeadRecord>& builder);
};

class CollectionTables final : public Singleton<CollectionTables>
{
public:
    CollectionTables() {}

    void StoreEntries(System::ArrayOf<CollectionEntryRecord>* rows);
    void StoreSets(System::ArrayOf<CollectionSetRecord>* rows);
    void StoreSetHeads(System::ArrayOf<CollectionSetHeadRecord>* rows);
    // The thresholds are kept in table order, every row (null: none).
    void StoreThresholds(System::ArrayOf<CollectionThresholdRecord>* rows) { thresholds = rows; }
    CollectionEntryRecord GetEntry(uint8_t id) const;
    // The threshold of a line; a zeroed row outside the table.
    CollectionThresholdRecord GetThreshold(int32_t line) const;
    int32_t GetThresholdCount() const;
    CollectionSetRecord GetSet(uint8_t id) const;
    // The head of the set; a zeroed record for a set without one.
    CollectionSetHeadRecord GetSetHead(uint8_t setId) const;
    // The rows in table order (null before the first store).
    System::ArrayOf<CollectionEntryRecord>* GetEntries() const { return entries; }
    System::ArrayOf<CollectionSetRecord>* GetSets() const { return sets; }

    static void RegisterClass(Runtime::ClassBuilder<CollectionTables>& builder);

private:
    System::ArrayOf<CollectionEntryRecord>* entries = nullptr;
    System::ArrayOf<CollectionSetRecord>* sets = nullptr;
    System::ArrayOf<CollectionThresholdRecord>* thresholds = nullptr;
    System::ArrayOf<CollectionSetHeadRecord>* heads = nullptr;
};

// Registers the tables' class and its row records in the game's assembly; later calls do nothing.
void RegisterCollectionTableClasses();
