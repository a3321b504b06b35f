// Loaders of the tables whose rows hold fixed lists of three-byte groups pairing a byte with a
// 16-bit value (byte first: ComboMemberEntry and AttributeBonusEntry; value first:
// CostItemEntry): combinations (DataTable49), bonus sets (DataTable71), bonus effects
// (DataTable72), total bonuses (DataTable73), upgrade costs (DataTable74) and combination
// bonuses (DataTable76). Every row has a fixed size.
#include "game/data/TableParser.h"

#include "game/data/internal/TableFrameLoad.h"
#include "game/data/records/BonusEffectRow.h"
#include "game/data/records/BonusSetRow.h"
#include "game/data/records/ComboBonusRow.h"
#include "game/data/records/CombinationRow.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/internal/TableReader.h"

namespace
{
// A fixed list of count entries, each read in index order.
template <class Entry>
System::ArrayOf<Entry>* ReadReferenceList(TableReader* reader, int32_t count)
{
    auto* entries = System::ArrayOf<Entry>::New(count);
    for (Entry& entry : *entries)
        TableParser::ReadRow(reader, entry);
    return entries;
}
} // namespace

System::ArrayOf<CombinationRow>* TableParser::LoadDataTable49(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<CombinationRow>(
        bytes, 29, "The DataTable49 file holds bytes after its last row.",
        [](TableReader* reader, CombinationRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ComboMemberEntry& row)
{
    row.kind = reader->ReadByte();
    row.memberId = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, CostItemEntry& row)
{
    row.itemId = reader->ReadUInt16();
    row.count = reader->ReadByte();
}

void TableParser::ReadRow(TableReader* reader, CombinationRow& row)
{
    row.id = reader->ReadByte();
    row.value2 = reader->ReadByte();
    row.kind = reader->ReadByte();
    row.nameText = reader->ReadUInt32();
    row.members = ReadReferenceList<ComboMemberEntry>(reader, CombinationRow::kMemberCount);
    row.costs = ReadReferenceList<CostItemEntry>(reader, CombinationRow::kCostCount);
    row.value7 = reader->ReadByte();
}

System::ArrayOf<BonusSetRow>* TableParser::LoadDataTable71(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<BonusSetRow>(
        bytes, 44, "The DataTable71 file holds bytes after its last row.",
        [](TableReader* reader, BonusSetRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, BonusStageEntry& row)
{
    row.bonuses = ReadReferenceList<AttributeBonusEntry>(reader, BonusStageEntry::kBonusCount);
    row.value2 = reader->ReadUInt16();
    row.points = reader->ReadByte();
}

void TableParser::ReadRow(TableReader* reader, BonusSetRow& row)
{
    row.id = reader->ReadByte();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadUInt16();
    row.value4 = reader->ReadByte();
    row.characterId = reader->ReadUInt16();
    row.grade = reader->ReadByte();
    row.stages = ReadReferenceList<BonusStageEntry>(reader, BonusSetRow::kStageCount);
}

System::ArrayOf<BonusEffectRow>* TableParser::LoadDataTable72(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<BonusEffectRow>(
        bytes, 35, "The DataTable72 file holds bytes after its last row.",
        [](TableReader* reader, BonusEffectRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, BonusEffectRow& row)
{
    row.id = reader->ReadByte();
    row.value2 = reader->ReadByte();
    row.nameText = reader->ReadUInt32();
    row.descriptionText = reader->ReadUInt32();
    row.value5 = reader->ReadUInt16();
    row.values = System::ArrayOf<uint16_t>::New(BonusEffectRow::kValueCount);
    for (uint16_t& value : *row.values)
        value = reader->ReadUInt16();
    row.kind = reader->ReadByte();
    row.bonuses = ReadReferenceList<AttributeBonusEntry>(reader, BonusEffectRow::kBonusCount);
}

System::ArrayOf<TotalBonusRow>* TableParser::LoadDataTable73(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<TotalBonusRow>(
        bytes, 11, "The DataTable73 file holds bytes after its last row.",
        [](TableReader* reader, TotalBonusRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, TotalBonusRow& row)
{
    row.threshold = reader->ReadUInt16();
    row.bonuses = ReadReferenceList<AttributeBonusEntry>(reader, TotalBonusRow::kBonusCount);
}

System::ArrayOf<UpgradeCostRow>* TableParser::LoadDataTable74(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<UpgradeCostRow>(
        bytes, 15, "The DataTable74 file holds bytes after its last row.",
        [](TableReader* reader, UpgradeCostRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, UpgradeCostRow& row)
{
    row.level = reader->ReadByte();
    row.value2 = reader->ReadUInt16();
    row.materials = ReadReferenceList<CostItemEntry>(reader, UpgradeCostRow::kMaterialCount);
}

System::ArrayOf<ComboBonusRow>* TableParser::LoadDataTable76(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ComboBonusRow>(
        bytes, 15, "The DataTable76 file holds bytes after its last row.",
        [](TableReader* reader, ComboBonusRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ComboBonusRow& row)
{
    row.id = reader->ReadByte();
    row.nameText = reader->ReadUInt32();
    row.tier = reader->ReadByte();
    row.members = ReadReferenceList<ComboMemberEntry>(reader, ComboBonusRow::kMemberCount);
    row.conditionKind = reader->ReadByte();
    row.conditionValue = reader->ReadUInt16();
}
