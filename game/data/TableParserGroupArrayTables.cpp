// Loaders of the tables whose rows hold small groups, single or in fixed arrays: feature lists
// (DataTable39), map sequences (DataTable43), categories (DataTable44), map points
// (DataTable47), exchanges (DataTable51), template levels (DataTable54), patterns (DataTable57),
// conditions (DataTable58), slot layouts (DataTable59), scene points (DataTable60), enumeration
// entries (DataTable64) and parameter sets (DataTable65). Every row has a fixed size.
#include "game/data/TableParser.h"

#include "game/data/internal/TableFrameLoad.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/ConditionRow.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/ExchangeRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/IntPairEntry.h"
#include "game/data/records/MapSequence.h"
#include "game/data/records/MapUnitRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/PatternRow.h"
#include "game/data/records/ScenePointRow.h"
#include "game/data/records/SlotLayoutRow.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/internal/TableReader.h"

namespace
{
// A fixed array of count groups, each read in index order.
template <class Group>
System::ArrayOf<Group>* ReadGroupArray(TableReader* reader, int32_t count)
{
    // The array gets its full length before the first read, so count alone decides how many bytes
    // the groups take from the reader. No length is looked up in the data, and slots a row does
    // not use still have to be present in it.
    auto* groups = System::ArrayOf<Group>::New(count);
    // The loop variable is a reference so that each group is filled in place; a copy would be read
    // and then thrown away. The type of Group picks the ReadRow overload at compile time, so a new
    // group type needs its own overload that can be called from outside the class.
    for (Group& group : *groups)
        TableParser::ReadRow(reader, group);
    return groups;
}
} // namespace

// Passes on the raw bytes, the width of one row, the message for leftover bytes and a callback
// that fills one row. The callback's row type selects the ReadRow overload. The other loaders work
// the same way, so a change to what a row reads must be matched by the width in its loader.
System::ArrayOf<FeatureListRow>* TableParser::LoadDataTable39(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<FeatureListRow>(
        bytes, 46, "The DataTable39 file holds bytes after its last row.",
        [](TableReader* reader, FeatureListRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, FeatureListEntry& row)
{
    row.value1 = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadByte();
}

// The order of the reads is the file layout, because the reader gets no offsets and continues
// where the last read ended. Swapping two reads of equal width would still compile and end at the
// right byte, but the values would land in the wrong fields.
void TableParser::ReadRow(TableReader* reader, FeatureListRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadUInt16();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadByte();
    row.itemId = reader->ReadUInt16();
    row.value7 = reader->ReadByte();
    row.value8 = reader->ReadUInt16();
    row.value9 = reader->ReadInt32();
    row.value10 = reader->ReadInt32();
    row.value11 = reader->ReadByte();
    row.value12 = reader->ReadByte();
    row.value13 = reader->ReadByte();
    row.value14 = reader->ReadUInt16();
    row.value15 = reader->ReadUInt16();
    row.value16 = reader->ReadByte();
    row.value17 = reader->ReadUInt16();
    row.value18 = reader->ReadByte();
    row.value19 = reader->ReadUInt32();
    row.value20 = reader->ReadByte();
    // The single fields above take 36 of the 46 bytes. The 10 left hold two entries of 5 bytes, so
    // kEntryCount and the width given to the loader have to change together.
    row.entries = ReadGroupArray<FeatureListEntry>(reader, FeatureListRow::kEntryCount);
}

System::ArrayOf<MapSequenceRow>* TableParser::LoadDataTable43(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<MapSequenceRow>(
        bytes, 2318, "The DataTable43 file holds bytes after its last row.",
        [](TableReader* reader, MapSequenceRow& row) { ReadRow(reader, row); });
}

// The fields before the array take 37 bytes: two 16-bit values, seven 32-bit values and five
// single bytes. Each integer in the array adds 4 more.
void TableParser::ReadRow(TableReader* reader, MapSequenceStepEntry& row)
{
    row.value1 = reader->ReadUInt16();
    row.value2 = reader->ReadUInt16();
    row.value3 = reader->ReadInt32();
    row.value4 = reader->ReadInt32();
    row.value5 = reader->ReadInt32();
    row.value6 = reader->ReadInt32();
    row.value7 = reader->ReadInt32();
    row.value8 = reader->ReadInt32();
    row.value9 = reader->ReadInt32();
    row.value10 = reader->ReadByte();
    row.value11 = reader->ReadByte();
    row.value12 = reader->ReadByte();
    row.value13 = reader->ReadByte();
    row.value14 = reader->ReadByte();
    // Every step reads its own array.
    row.values = System::ArrayOf<int32_t>::New(MapSequenceStepEntry::kValueCount);
    // The length comes from the array just created, so the bulk read cannot ask for more integers
    // than the array holds.
    reader->ReadInt32s(row.values->Data(), row.values->GetLength());
}

void TableParser::ReadRow(TableReader* reader, MapSequenceRow& row)
{
    row.value1 = reader->ReadUInt16();
    // The id is the second field of this row and starts at byte 2, after value1.
    row.id = reader->ReadUInt16();
    // The count is stored but does not limit the next read. All step slots are in the file
    // whatever it says, and stopping after stepCount of them would leave the reader in the middle
    // of the row.
    row.stepCount = reader->ReadInt32();
    // The 8 bytes read so far leave 2310 of the 2318 for the slots, so kStepSlots times (37 + 4 *
    // kValueCount) has to come to 2310.
    row.steps = ReadGroupArray<MapSequenceStepEntry>(reader, MapSequenceRow::kStepSlots);
}

System::ArrayOf<CategoryRow>* TableParser::LoadDataTable44(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<CategoryRow>(
        bytes, 92, "The DataTable44 file holds bytes after its last row.",
        [](TableReader* reader, CategoryRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, CategoryItemEntry& row)
{
    row.value1 = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
}

void TableParser::ReadRow(TableReader* reader, CategoryStepEntry& row)
{
    row.value1 = reader->ReadByte();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadUInt32();
    row.value4 = reader->ReadUInt32();
    row.value5 = reader->ReadUInt32();
    row.value6 = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, CategoryRow& row)
{
    row.id = reader->ReadByte();
    // An entry takes 3 bytes and a step 16, while the single fields of the row take 6. The two
    // constants must therefore satisfy 3 * entries + 16 * steps = 86 to fill the 92 bytes.
    row.entries = ReadGroupArray<CategoryItemEntry>(reader, GameConst::CategoryEntryCount);
    row.steps = ReadGroupArray<CategoryStepEntry>(reader, GameConst::CategoryStepCount);
    // The last five bytes follow both arrays, so their position depends on both lengths. A wrong
    // constant above would fill category1 and the fields after it from the wrong bytes.
    row.category1 = reader->ReadByte();
    row.category2 = reader->ReadByte();
    row.value4 = reader->ReadUInt16();
    row.value5 = reader->ReadByte();
}

System::ArrayOf<MapPointRow>* TableParser::LoadDataTable47(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<MapPointRow>(
        bytes, 47, "The DataTable47 file holds bytes after its last row.",
        [](TableReader* reader, MapPointRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, MapPointRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadUInt16();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadUInt32();
    row.value7 = reader->ReadUInt16();
    // Both points are groups held in the row itself, so nothing is allocated for them here. They
    // take 8 bytes each, which gives 13 before them, 16 for the pair and 18 after them, 47 in all.
    ReadRow(reader, row.pointA);
    ReadRow(reader, row.pointB);
    row.value10 = reader->ReadUInt16();
    row.value11 = reader->ReadByte();
    row.value12 = reader->ReadUInt32();
    row.value13 = reader->ReadUInt32();
    row.value14 = reader->ReadUInt16();
    row.value15 = reader->ReadByte();
    row.value16 = reader->ReadByte();
    row.value17 = reader->ReadByte();
    row.value18 = reader->ReadByte();
    row.value19 = reader->ReadByte();
}

System::ArrayOf<ExchangeRow>* TableParser::LoadDataTable51(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ExchangeRow>(
        bytes, 44, "The DataTable51 file holds bytes after its last row.",
        [](TableReader* reader, ExchangeRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ExchangeRequirementEntry& row)
{
    row.itemId = reader->ReadUInt16();
    row.amount = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, ExchangeRow& row)
{
    row.id = reader->ReadUInt16();
    row.kind = reader->ReadByte();
    row.group = reader->ReadByte();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadUInt16();
    row.value6 = reader->ReadUInt16();
    // The fields before the array take 9 bytes and those after it 19. That leaves 16 of the 44, or
    // four requirements of 4 bytes.
    row.requirements = ReadGroupArray<ExchangeRequirementEntry>(reader, ExchangeRow::kRequirementCount);
    row.extraItemId = reader->ReadUInt16();
    // This amount has 32 bits, while the amount in a requirement has 16. The extra pair therefore
    // cannot go through the requirement reader, which would stop 2 bytes short.
    row.extraAmount = reader->ReadUInt32();
    row.value10 = reader->ReadByte();
    row.value11 = reader->ReadUInt32();
    row.matchValue = reader->ReadByte();
    row.value13 = reader->ReadUInt16();
    row.value14 = reader->ReadUInt16();
    row.value15 = reader->ReadByte();
    row.value16 = reader->ReadUInt16();
}

System::ArrayOf<TemplateLevelRow>* TableParser::LoadDataTable54(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<TemplateLevelRow>(
        bytes, 374, "The DataTable54 file holds bytes after its last row.",
        [](TableReader* reader, TemplateLevelRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, TemplateLevelEntry& row)
{
    row.value1 = reader->ReadUInt32();
    row.value2 = reader->ReadUInt32();
    row.value3 = reader->ReadUInt16();
    row.value4 = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, TemplateLevelRow& row)
{
    row.id = reader->ReadUInt16();
    // A level takes 12 bytes, so the 372 bytes after the id hold 31 levels. The level at index i
    // starts at byte 2 + 12 * i; the last, index 30, starts at 362 and ends at 374.
    row.levels = ReadGroupArray<TemplateLevelEntry>(reader, TemplateLevelRow::kLevelCount);
}

System::ArrayOf<PatternRow>* TableParser::LoadDataTable57(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<PatternRow>(
        bytes, 11, "The DataTable57 file holds bytes after its last row.",
        [](TableReader* reader, PatternRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, PatternPairEntry& row)
{
    row.first = reader->ReadByte();
    row.second = reader->ReadByte();
}

void TableParser::ReadRow(TableReader* reader, PatternRow& row)
{
    row.id = reader->ReadByte();
    row.characterId = reader->ReadUInt16();
    // Five bytes of the 11 belong to the single fields, two of them to value4 after the array. The
    // other 6 are three pairs of 2 bytes.
    row.pairs = ReadGroupArray<PatternPairEntry>(reader, PatternRow::kPairCount);
    row.value4 = reader->ReadUInt16();
}

System::ArrayOf<ConditionRow>* TableParser::LoadDataTable58(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ConditionRow>(
        bytes, 20, "The DataTable58 file holds bytes after its last row.",
        [](TableReader* reader, ConditionRow& row) { ReadRow(reader, row); });
}

// The layout equals that of PatternPairEntry, but the types are separate and each has its own
// overload. A change to one reader does not reach the other table.
void TableParser::ReadRow(TableReader* reader, ConditionPairEntry& row)
{
    row.first = reader->ReadByte();
    row.second = reader->ReadByte();
}

void TableParser::ReadRow(TableReader* reader, ConditionRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadInt32();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadUInt16();
    row.value7 = reader->ReadByte();
    // The fields above take 12 of the 20 bytes, which leaves 8 for four pairs.
    row.pairs = ReadGroupArray<ConditionPairEntry>(reader, ConditionRow::kPairCount);
}

System::ArrayOf<SlotLayoutRow>* TableParser::LoadDataTable59(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<SlotLayoutRow>(
        bytes, 31, "The DataTable59 file holds bytes after its last row.",
        [](TableReader* reader, SlotLayoutRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, SlotLayoutPart& row)
{
    row.value1 = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadByte();
}

void TableParser::ReadRow(TableReader* reader, SlotLayoutEntry& row)
{
    row.value1 = reader->ReadByte();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadByte();
}

void TableParser::ReadRow(TableReader* reader, SlotLayoutRow& row)
{
    row.id = reader->ReadByte();
    row.value2 = reader->ReadUInt16();
    ReadRow(reader, row.entryA);
    ReadRow(reader, row.entryB);
    row.value5 = reader->ReadByte();
    row.bytes = System::ArrayOf<uint8_t>::New(SlotLayoutRow::kByteCount);
    // Plain bytes need no group reader, so they are read one by one through a reference into the
    // new array.
    for (uint8_t& value : *row.bytes)
        value = reader->ReadByte();
    // Apart from the two arrays the row takes 12 bytes, counting 4 each for entryA and entryB. The
    // rest has to satisfy kByteCount + 4 * kSlotCount = 19.
    row.slots = ReadGroupArray<SlotLayoutEntry>(reader, SlotLayoutRow::kSlotCount);
}

System::ArrayOf<ScenePointRow>* TableParser::LoadDataTable60(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ScenePointRow>(
        bytes, 27, "The DataTable60 file holds bytes after its last row.",
        [](TableReader* reader, ScenePointRow& row) { ReadRow(reader, row); });
}

// This row holds no array and begins with a map id instead of an id of its own. Its 27 bytes are 3
// before the point, 8 for the point and 16 after it.
void TableParser::ReadRow(TableReader* reader, ScenePointRow& row)
{
    row.mapId = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
    ReadRow(reader, row.point);
    row.value4 = reader->ReadUInt16();
    row.value5 = reader->ReadUInt16();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadUInt16();
    row.value8 = reader->ReadByte();
    row.value9 = reader->ReadUInt32();
    row.value10 = reader->ReadUInt32();
}

System::ArrayOf<EnumEntryRow>* TableParser::LoadDataTable64(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<EnumEntryRow>(
        bytes, 42, "The DataTable64 file holds bytes after its last row.",
        [](TableReader* reader, EnumEntryRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, EnumEntryPart& row)
{
    row.value1 = reader->ReadByte();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadUInt16();
    row.value6 = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, EnumEntryRow& row)
{
    row.id = reader->ReadByte();
    // The name is a 32-bit number here, not characters, which lets the row keep a fixed width.
    row.nameText = reader->ReadUInt32();
    row.value3 = reader->ReadUInt32();
    row.value4 = reader->ReadByte();
    // Ten bytes come before the entries, and the 32 left hold four entries of 8 bytes.
    row.entries = ReadGroupArray<EnumEntryPart>(reader, EnumEntryRow::kEntryCount);
}

System::ArrayOf<ParamSetRow>* TableParser::LoadDataTable65(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ParamSetRow>(
        bytes, 40, "The DataTable65 file holds bytes after its last row.",
        [](TableReader* reader, ParamSetRow& row) { ReadRow(reader, row); });
}

// The file has no padding: value2 starts at byte 1 and value4 at byte 4 of a 6-byte entry. Reading
// field by field keeps this independent of how the compiler aligns the struct, which a raw copy of
// the bytes would not.
void TableParser::ReadRow(TableReader* reader, ParamSetEntry& row)
{
    row.value1 = reader->ReadByte();
    row.value2 = reader->ReadUInt16();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, ParamSetRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadUInt32();
    // Six bytes precede the arrays, so 34 of the 40 are shared between them: 2 *
    // ParamSetValueCount + 6 * ParamSetEntryCount has to equal 34. Raising one constant alone
    // breaks the row width.
    row.values = System::ArrayOf<uint16_t>::New(GameConst::ParamSetValueCount);
    for (uint16_t& value : *row.values)
        value = reader->ReadUInt16();
    row.entries = ReadGroupArray<ParamSetEntry>(reader, GameConst::ParamSetEntryCount);
}
