/*
 * Stores the role collection's rows and answers lookups by id or by line. Entries, sets and set
 * heads pass through one filter on the way in, which builds a new array, and through one linear
 * search on the way out. Thresholds take neither path: they are addressed by their position in the
 * array. The rest describes the records and the table class to the runtime.
 */
#include "game/data/tables/CollectionTables.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

#include <vector>

namespace
{
// The rows of a non-zero id, the first of each id.
template <class Row>
System::ArrayOf<Row>* FirstOfEachId(System::ArrayOf<Row>* rows)
{
    // The number of rows kept is known only after the whole input has been walked, so they are
    // gathered here before the fixed-length managed array is allocated.
    std::vector<Row> kept;
    // One place for each value of a byte. The three record types stored through this filter have
    // uint8_t ids, so the index stays in range; a row type with a wider id would need another way
    // to mark what was seen.
    bool seen[256] = {};
    const int32_t count = rows != nullptr ? rows->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const Row& row = rows->At(i);
        // Ids 3, 0, 5, 3 leave the rows 3 and 5, in input order, with the first row of id 3.
        if (row.id == 0 || seen[row.id])
            continue;
        seen[row.id] = true;
        kept.push_back(row);
    }
    // Null input reaches this point with nothing kept and gives an array of length 0, so after a
    // store the table is empty but not null.
    auto* result = System::ArrayOf<Row>::New(static_cast<int32_t>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i)
        result->At(static_cast<int32_t>(i)) = kept[i];
    return result;
}

// Scans from the front and returns a copy of the row, though array members in the copy still refer
// to the stored arrays. Id 0 ends the loop before its first pass, in line with the filter that
// keeps such rows out.
template <class Row>
Row FindById(System::ArrayOf<Row>* rows, uint8_t id)
{
    const int32_t count = rows != nullptr ? rows->GetLength() : 0;
    for (int32_t i = 0; i < count && id != 0; ++i)
        if (rows->At(i).id == id)
            return rows->At(i);
    return Row{};
}
} // namespace

// The caller's array is not kept, but the copied rows share its step arrays, so a later change to
// those steps shows in the table.
void CollectionTables::StoreEntries(System::ArrayOf<CollectionEntryRecord>* rows)
{
    entries = FirstOfEachId(rows);
}

void CollectionTables::StoreSets(System::ArrayOf<CollectionSetRecord>* rows)
{
    sets = FirstOfEachId(rows);
}

// Here the id is that of the set being headed, so a set has at most one head. The valid byte is
// not looked at: a head with valid 0 is stored too.
void CollectionTables::StoreSetHeads(System::ArrayOf<CollectionSetHeadRecord>* rows)
{
    heads = FirstOfEachId(rows);
}

// Returns the head whatever its valid byte says and without checking that the set itself exists;
// the caller has to test valid.
CollectionSetHeadRecord CollectionTables::GetSetHead(uint8_t setId) const
{
    return FindById(heads, setId);
}

CollectionEntryRecord CollectionTables::GetEntry(uint8_t id) const
{
    return FindById(entries, id);
}

CollectionSetRecord CollectionTables::GetSet(uint8_t id) const
{
    return FindById(sets, id);
}

CollectionThresholdRecord CollectionTables::GetThreshold(int32_t line) const
{
    return line >= 0 && line < GetThresholdCount() ? thresholds->At(line) : CollectionThresholdRecord{};
}

int32_t CollectionTables::GetThresholdCount() const
{
    return thresholds != nullptr ? thresholds->GetLength() : 0;
}

void CollectionThresholdRecord::RegisterClass(Runtime::ClassBuilder<CollectionThresholdRecord>& builder)
{
    builder.Field("threshold", &CollectionThresholdRecord::threshold, Runtime::kFieldPublic);
    builder.Field("bonuses", &CollectionThresholdRecord::bonuses, Runtime::kFieldPublic);
}

void CollectionStep::RegisterClass(Runtime::ClassBuilder<CollectionStep>& builder)
{
    builder.Field("need", &CollectionStep::need, Runtime::kFieldPublic);
    builder.Field("points", &CollectionStep::points, Runtime::kFieldPublic);
    builder.Field("bonuses", &CollectionStep::bonuses, Runtime::kFieldPublic);
}

void CollectionEntryRecord::RegisterClass(Runtime::ClassBuilder<CollectionEntryRecord>& builder)
{
    builder.Field("id", &CollectionEntryRecord::id, Runtime::kFieldPublic);
    builder.Field("order", &CollectionEntryRecord::order, Runtime::kFieldPublic);
    builder.Field("ownedFlag", &CollectionEntryRecord::ownedFlag, Runtime::kFieldPublic);
    builder.Field("kind", &CollectionEntryRecord::kind, Runtime::kFieldPublic);
    builder.Field("roleId", &CollectionEntryRecord::roleId, Runtime::kFieldPublic);
    builder.Field("quality", &CollectionEntryRecord::quality, Runtime::kFieldPublic);
    builder.Field("steps", &CollectionEntryRecord::steps, Runtime::kFieldPublic);
}

void CollectionBonus::RegisterClass(Runtime::ClassBuilder<CollectionBonus>& builder)
{
    builder.Field("kind", &CollectionBonus::kind, Runtime::kFieldPublic);
    builder.Field("value", &CollectionBonus::value, Runtime::kFieldPublic);
}

void CollectionSetRecord::RegisterClass(Runtime::ClassBuilder<CollectionSetRecord>& builder)
{
    builder.Field("id", &CollectionSetRecord::id, Runtime::kFieldPublic);
    builder.Field("nameTextId", &CollectionSetRecord::nameTextId, Runtime::kFieldPublic);
    builder.Field("members", &CollectionSetRecord::members, Runtime::kFieldPublic);
    builder.Field("kind", &CollectionSetRecord::kind, Runtime::kFieldPublic);
    builder.Field("bonuses", &CollectionSetRecord::bonuses, Runtime::kFieldPublic);
    builder.Field("descriptionTextId", &CollectionSetRecord::descriptionTextId, Runtime::kFieldPublic);
    builder.Field("iconNumber", &CollectionSetRecord::iconNumber, Runtime::kFieldPublic);
}

void CollectionSetHeadRecord::RegisterClass(Runtime::ClassBuilder<CollectionSetHeadRecord>& builder)
{
    builder.Field("id", &CollectionSetHeadRecord::id, Runtime::kFieldPublic);
    builder.Field("valid", &CollectionSetHeadRecord::valid, Runtime::kFieldPublic);
    builder.Field("itemId", &CollectionSetHeadRecord::itemId, Runtime::kFieldPublic);
    builder.Field("grade", &CollectionSetHeadRecord::grade, Runtime::kFieldPublic);
    builder.Field("flagId", &CollectionSetHeadRecord::flagId, Runtime::kFieldPublic);
}

void CollectionTables::RegisterClass(Runtime::ClassBuilder<CollectionTables>& builder)
{
    // The table's own members are private and are registered without the kFieldPublic flag that
    // the record fields carry.
    builder.Field("entries", &CollectionTables::entries);
    builder.Field("sets", &CollectionTables::sets);
    builder.Field("thresholds", &CollectionTables::thresholds);
    builder.Field("heads", &CollectionTables::heads);
}

void RegisterCollectionTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The bonus and step types come first, ahead of the records whose arrays hold them.
    Runtime::RegisterValueType<CollectionBonus>(game, "", "CollectionBonus");
    Runtime::RegisterValueType<CollectionStep>(game, "", "CollectionStep");
    Runtime::RegisterValueType<CollectionEntryRecord>(game, "", "CollectionEntryRecord");
    Runtime::RegisterValueType<CollectionSetRecord>(game, "", "CollectionSetRecord");
    Runtime::RegisterValueType<CollectionSetHeadRecord>(game, "", "CollectionSetHeadRecord");
    Runtime::RegisterValueType<CollectionThresholdRecord>(game, "", "CollectionThresholdRecord");
    Runtime::RegisterClass<CollectionTables, System::Object>(game, "", "CollectionTables");
}
