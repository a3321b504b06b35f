/*
 * Turns typed rows, stored by code or read from a table file, into packed byte arrays that the
 * getters search by a 16-bit key. LoadTable checks the file's size against the row size, copies
 * the rows out and goes through the same Store methods as code does, so both sources end in the
 * same packed form. Two tables have a second, shorter row form that is tried only when the full
 * form does not fit. The entry table alone also carries a lookup index, which has to be rebuilt
 * with its rows.
 */
#include "game/data/tables/LineupTables.h"

#include "game/data/internal/CountedRows.h"
#include "game/data/internal/KeyedRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <bit>
#include <cstring>
#include <vector>

namespace
{
// The KeyOf overloads choose the field a row is found by and widen it to 16 bits where it is
// narrower; PackKeyedRows picks the overload by row type, so a new row type needs one here.
uint16_t KeyOf(const BondRecord& row) { return row.id; }
uint16_t KeyOf(const AssistEffectRecord& row) { return row.id; }
uint16_t KeyOf(const HeroProfileRow& row) { return row.templateId; }
// The gate row's key comes from its Key() method, not from a plain field as with the other rows.
uint16_t KeyOf(const BondGateRow& row) { return row.Key(); }
uint16_t KeyOf(const UpgradeLevelRow& row) { return row.level; }
uint16_t KeyOf(const BondNamedRow& row) { return row.key; }
uint16_t KeyOf(const EntryRecord& row) { return row.id; }
uint16_t KeyOf(const UpgradeSlotRecord& row) { return row.id; }

// The rows' own keys, in row order, for the table's entries.
template <class Row>
System::ArrayOf<uint8_t>* PackKeyedRows(const Row* rows, int32_t count)
{
    // A null table is the empty one, so storing no rows also drops what was there before.
    if (rows == nullptr || count <= 0)
        return nullptr;
    // Keys are gathered in row order, so keys[i] belongs to rows[i] when Pack joins the two.
    System::ArrayOf<uint16_t>* keys = System::ArrayOf<uint16_t>::New(count);
    for (int32_t i = 0; i < count; ++i)
        keys->At(i) = KeyOf(rows[i]);
    return KeyedRows::Pack(keys->Data(), rows, count);
}

// The rows' bytes on file are the records' own in field order, little-endian.
static_assert(std::endian::native == std::endian::little, "lineup table rows are read in place");

// Indexed by the LineupTable value, as is kRowSizes below, so both lists must keep the enum's
// order. A name left out at the end would still compile and leave a null pointer.
constexpr const char* kTableNames[LineupTables::kTableCount] = {"BondTable",     "AssistEffectTable", "HeroProfileTable",
                                                                "BondGateTable", "BondNamedTable",    "UpgradeLevelTable", "EntryRecordTable"};
constexpr size_t kRowSizes[LineupTables::kTableCount] = {sizeof(BondRecord),  sizeof(AssistEffectRecord),
                                                         sizeof(HeroProfileRow), sizeof(BondGateRow),
                                                         sizeof(BondNamedRow), sizeof(UpgradeLevelRow),
                                                         sizeof(EntryRecord)};

// The enum can carry any int32 through a cast, so both ends are checked before a value is used as
// an array index.
bool IsTable(LineupTable table)
{
    return static_cast<int32_t>(table) >= 0 && static_cast<int32_t>(table) < LineupTables::kTableCount;
}
} // namespace

const char* LineupTables::TableName(LineupTable table)
{
    return IsTable(table) ? kTableNames[static_cast<int32_t>(table)] : "";
}

size_t LineupTables::RowBytes(LineupTable table)
{
    return IsTable(table) ? kRowSizes[static_cast<int32_t>(table)] : 0;
}

bool LineupTables::LoadTable(LineupTable table, const uint8_t* bytes, size_t length)
{
    if (!IsTable(table))
        return false;
    // A negative count means the bytes do not fit rows of the full size; nothing has been stored
    // at this point.
    const int64_t count = CountedRows::CountOf(bytes, length, RowBytes(table));
    // The full form goes first, so a short file is recognised only by failing it. LoadShortRows
    // then reports a refusal itself, which keeps it to one error line per file.
    if (count < 0 && (table == LineupTable::AssistEffects || table == LineupTable::HeroProfiles))
        return LoadShortRows(table, bytes, length);
    if (count < 0)
    {
        CountedRows::ReportRefused(TableName(table), length);
        return false;
    }
    const int32_t rows = static_cast<int32_t>(count);
    // Each CopyRows result is a temporary that lives to the end of its statement, long enough for
    // the Store call to pack the rows; the pointer from data() must not be kept beyond that.
    switch (table)
    {
    case LineupTable::Bonds:
        StoreBonds(CountedRows::CopyRows<BondRecord>(bytes, count).data(), rows);
        break;
    case LineupTable::AssistEffects:
        StoreAssistEffects(CountedRows::CopyRows<AssistEffectRecord>(bytes, count).data(), rows);
        break;
    case LineupTable::HeroProfiles:
        StoreHeroProfiles(CountedRows::CopyRows<HeroProfileRow>(bytes, count).data(), rows);
        break;
    case LineupTable::BondGates:
        StoreBondGates(CountedRows::CopyRows<BondGateRow>(bytes, count).data(), rows);
        break;
    case LineupTable::BondNamedRows:
        StoreBondNamedRows(CountedRows::CopyRows<BondNamedRow>(bytes, count).data(), rows);
        break;
    case LineupTable::UpgradeLevels:
        StoreUpgradeLevels(CountedRows::CopyRows<UpgradeLevelRow>(bytes, count).data(), rows);
        break;
    case LineupTable::Entries:
        StoreEntries(CountedRows::CopyRows<EntryRecord>(bytes, count).data(), rows);
        break;
    }
    return true;
}

namespace
{
// Rows of an older, shorter form: their bytes begin the record, the rest stays zero.
template <class Row>
std::vector<Row> WidenRows(const uint8_t* bytes, int64_t count, size_t shortBytes)
{
    // Starting from zeroed rows gives the columns missing on file their value of 0.
    std::vector<Row> rows(static_cast<size_t>(count), Row{});
    // The 4 skips the row count at the head of the file. With rows of 56 bytes, row 0 is read from
    // byte 4 and row 1 from byte 60. Copying to the record's start works only while the short form
    // is an exact prefix of the record, so new columns belong at its end.
    for (size_t i = 0; i < rows.size(); ++i)
        std::memcpy(&rows[i], bytes + 4 + i * shortBytes, shortBytes);
    return rows;
}
} // namespace

// The older forms: assist effects of 8 bytes (no bonus entries), hero profiles of 56 (no card).
bool LineupTables::LoadShortRows(LineupTable table, const uint8_t* bytes, size_t length)
{
    // Any table other than AssistEffects is taken for HeroProfiles here, so LoadTable must let
    // only these two through.
    const bool effects = table == LineupTable::AssistEffects;
    const size_t shortBytes = effects ? AssistEffectRecord::kShortRowBytes : HeroProfileRow::kShortRowBytes;
    const int64_t count = CountedRows::CountOf(bytes, length, shortBytes);
    if (count < 0)
    {
        CountedRows::ReportRefused(TableName(table), length);
        return false;
    }
    if (effects)
        StoreAssistEffects(WidenRows<AssistEffectRecord>(bytes, count, shortBytes).data(), static_cast<int32_t>(count));
    else
        StoreHeroProfiles(WidenRows<HeroProfileRow>(bytes, count, shortBytes).data(), static_cast<int32_t>(count));
    return true;
}

void LineupTables::StoreBonds(const BondRecord* rows, int32_t count) { bonds = PackKeyedRows(rows, count); }

void LineupTables::StoreAssistEffects(const AssistEffectRecord* rows, int32_t count)
{
    assistEffects = PackKeyedRows(rows, count);
}

void LineupTables::StoreHeroProfiles(const HeroProfileRow* rows, int32_t count)
{
    heroProfiles = PackKeyedRows(rows, count);
}

void LineupTables::StoreBondGates(const BondGateRow* rows, int32_t count) { bondGates = PackKeyedRows(rows, count); }

void LineupTables::StoreUpgradeLevels(const UpgradeLevelRow* rows, int32_t count)
{
    upgradeLevels = PackKeyedRows(rows, count);
}

BondRecord LineupTables::GetBond(uint16_t id) const { return KeyedRows::Find<BondRecord>(bonds, id); }

AssistEffectRecord LineupTables::GetAssistEffect(uint8_t id) const
{
    return KeyedRows::Find<AssistEffectRecord>(assistEffects, id);
}

HeroProfileRow LineupTables::GetHeroProfile(uint16_t templateId) const
{
    return KeyedRows::Find<HeroProfileRow>(heroProfiles, templateId);
}

BondGateRow LineupTables::GetBondGate(uint8_t key) const { return KeyedRows::Find<BondGateRow>(bondGates, key); }

void LineupTables::StoreBondNamedRows(const BondNamedRow* rows, int32_t count)
{
    bondNamedRows = PackKeyedRows(rows, count);
}

BondNamedRow LineupTables::GetBondNamedRow(uint8_t key) const
{
    return KeyedRows::Find<BondNamedRow>(bondNamedRows, key);
}

UpgradeLevelRow LineupTables::GetUpgradeLevel(uint8_t level) const
{
    return KeyedRows::Find<UpgradeLevelRow>(upgradeLevels, level);
}

void LineupTables::StoreEntries(const EntryRecord* rows, int32_t count)
{
    // The index is built from the packed entries, so it comes second, and both are replaced
    // together; an index from an earlier store would not match the new rows.
    entries = PackKeyedRows(rows, count);
    entryIndex = KeyedRows::BuildIndex<EntryRecord>(entries);
}

EntryRecord LineupTables::GetLinkedRecord(uint16_t entryId) const
{
    // Needs entries and entryIndex from the same StoreEntries call.
    return KeyedRows::FindIndexed<EntryRecord>(entries, entryIndex, entryId);
}

// Slot records have no LineupTable value, so LoadTable cannot fill them; this store is their way
// in.
void LineupTables::StoreSlotRecords(const UpgradeSlotRecord* rows, int32_t count) { slotRecords = PackKeyedRows(rows, count); }

UpgradeSlotRecord LineupTables::GetSlotRecord(uint8_t id) const { return KeyedRows::Find<UpgradeSlotRecord>(slotRecords, id); }

void LineupTables::RegisterClass(Runtime::ClassBuilder<LineupTables>& builder)
{
    builder.Field("bonds", &LineupTables::bonds);
    builder.Field("assistEffects", &LineupTables::assistEffects);
    builder.Field("heroProfiles", &LineupTables::heroProfiles);
    builder.Field("bondGates", &LineupTables::bondGates);
    builder.Field("bondNamedRows", &LineupTables::bondNamedRows);
    builder.Field("upgradeLevels", &LineupTables::upgradeLevels);
    builder.Field("entries", &LineupTables::entries);
    builder.Field("entryIndex", &LineupTables::entryIndex);
    builder.Field("slotRecords", &LineupTables::slotRecords);
}

void RegisterLineupTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registration starts, so a repeated call returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<LineupTables, System::Object>(game, "", "LineupTables");
}
