/*
 * Builds the display record of one item from its item-table row, with or without the values of a
 * player's row. FromSlot and FromRow share one path: TryGetRow fetches the row, FillFromRow copies
 * the columns common to both, and the factory adds the values that differ. When the lookup fails,
 * both return the record as the constructor left it.
 */
#include "game/features/items/TableEntryRecord.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/lib/generic/ConvertUtil.h"
#include "game/ui/TextMarkup.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/items/ItemTextParts.h"
#include "game/features/items/QualityLevelMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

using namespace ItemText;

namespace
{
// A table that is not there is answered like an unknown id: false, with row reset to its defaults.
bool TryGetRow(uint16_t id, ItemRow& row)
{
    row = ItemRow{};
    DataMgr* data = DataMgr::get_Instance();
    if (data->GetItemTable() == nullptr)
        return false;
    return data->TryGetItem(id, row);
}

// n counts from 1, so flag 10 is bit 1 of the second byte: (10 - 1) / 8 = 1 and (10 - 1) mod 8 =
// 1.
bool HasRowFlag(const ItemRow& row, int32_t n)
{
    return ConvertUtil::IsBitSet16(row.flags, n);
}

// The caller gives both counts and the row's type picks one: kinds 101 to 115 show equipCount
// beside value8, other kinds show plainCount alone.
System::String* CountTextOf(const ItemRow& row, uint8_t equipCount, uint32_t plainCount)
{
    if (TableEntryRecord::IsEquipKind(row.type))
        return FormatText(TableEntryRecord::kEquipCountText, {BoxByte(equipCount), BoxByte(row.value8)});
    return FormatText(TableEntryRecord::kCountText, {BoxText(GameUtil::FormatTenThousands(plainCount))});
}

// The extra text block: a header and the non-empty texts of the three ids, each with the game's
// markup expanded; empty when none has a text.
System::String* ExtraTextOf(const ItemRow& row)
{
    if (row.extraTexts == nullptr)
        return Empty();
    System::String* lines = nullptr;
    for (int32_t i = 0; i < row.extraTexts->GetLength(); ++i)
    {
        const uint32_t id = row.extraTexts->At(i);
        if (id == 0)
            continue;
        System::String* text = Text(id);
        if (System::String::IsNullOrEmpty(text))
            continue;
        System::String* expanded = TextMarkup::Expand(text);
        System::String* line = Colorize(expanded, kBrown);
        lines = lines == nullptr ? line : Cat({lines, Separator(), line});
    }
    if (lines == nullptr)
        return Empty();
    return Cat({Separator(), Colorize(Text(TableEntryRecord::kExtraHeaderText), kPaleGreen), Separator(), lines});
}

// The order of the tests matters: kind 151 gives 0 whatever its values, and flag 10 decides which
// value is read. With flag 10 set, value16 = 0 and value15 = 5 the result is 0, not 2.
int32_t UseClassOf(const ItemRow& row)
{
    if (row.type == TableEntryRecord::kSetKind)
        return 0;
    if (HasRowFlag(row, 10))
        return row.value16 != 0 ? 1 : 0;
    return row.value15 != 0 ? 2 : 0;
}

uint16_t FirstBound(const ItemRow& row)
{
    return row.refs != nullptr && row.refs->GetLength() > 0 ? row.refs->At(0).itemId : 0;
}
} // namespace

// The text fields are declared null, and a failed lookup hands this record out as it is, so each
// gets the empty text here.
TableEntryRecord::TableEntryRecord()
{
    Name = Description = CountText = ExtraText = UsageText = NoteText = AttributeText = Empty();
}

// Sets only what follows from the row alone. Name, Count, CountText, MainValue and AttributeText
// are left to the two factories, which work them out differently.
void TableEntryRecord::FillFromRow(const ItemRow& row)
{
    Id = row.id;
    RowFlag1 = HasRowFlag(row, 1);
    RowFlag2 = HasRowFlag(row, 2);
    RowFlag3 = HasRowFlag(row, 3);
    Description = Text(row.descriptionText);
    Kind = row.type;
    Quality = row.grade;
    RequiredLevel = row.value6;
    NeededCount = row.value7;
    ParamB = row.value13;
    ExtraText = ExtraTextOf(row);
    ParamC = row.value15;
    ParamD = row.value16;
    AuxValue = row.value17;
    ParamE = row.value18;
    UsageText = Text(row.extraTextA);
    NoteText = Text(row.extraTextB);
    UseClass = UseClassOf(row);
}

TableEntryRecord* TableEntryRecord::FromSlot(const PlayerRowRecord& slot, uint16_t slotId)
{
    TableEntryRecord* record = Runtime::New<TableEntryRecord>();
    ItemRow row;
    // On this return slotId has not been stored, so SlotId is 0 and not kNoSlot.
    if (!TryGetRow(slot.id, row))
        return record;
    record->FillFromRow(row);
    record->SlotId = slotId;
    record->EnhanceLevel = slot.byteD;
    record->Stage = slot.byteE;
    record->HolderIndex = slot.byteC;
    // 254 and 255 both count as not held: byteC 3 sets IsHeld, byteC 254 does not. HolderIndex
    // keeps the raw number either way.
    record->IsHeld = slot.byteC < kFreeHolder;
    record->IsMarked = slot.byteB == 1;
    // A count above the row's cap (outside data) is held as the cap; a row without a cap keeps it.
    const uint8_t count = row.value8 != 0 && slot.byteA > row.value8 ? row.value8 : slot.byteA;
    record->Count = count;
    if (slot.byteD != 0 && row.type != kSetKind)
        record->Name = Cat({Text(row.nameText), Format(kValueFormat, {BoxFloat(static_cast<float>(slot.byteD))})});
    else
        record->Name = Text(row.nameText);
    uint8_t level = 0;
    // The tests run left to right: the manager is asked only for equipment kinds, and level is
    // compared only after TryGetLevel succeeds. The lookup uses the grade less one, so grade 3
    // asks for 2.
    record->AtQualityLevel = IsEquipKind(row.type) &&
                             QualityLevelMgr::get_Instance()->TryGetLevel(static_cast<int32_t>(row.grade) - 1, level) &&
                             slot.byteD == level;
    record->CountText = CountTextOf(row, count, count);
    record->MainValue = slot.pair[0] >= slot.pair[1] ? slot.pair[0] : slot.pair[1];
    record->AttributeText = BuildSlotAttributeText(row, slot);
    return record;
}

TableEntryRecord* TableEntryRecord::FromRow(uint16_t id, int32_t count)
{
    TableEntryRecord* record = Runtime::New<TableEntryRecord>();
    ItemRow row;
    if (!TryGetRow(id, row))
        return record;
    record->FillFromRow(row);
    record->SlotId = kNoSlot;
    record->HolderIndex = kNoHolder;
    // Count takes value8, not the count asked for. With value8 99 and a count of 250, a
    // non-equipment row has Count 99 and a count text made from 250; an equipment row shows 99 for
    // both numbers.
    record->Count = row.value8;
    record->Name = Text(row.nameText);
    record->CountText = CountTextOf(row, row.value8, static_cast<uint32_t>(count));
    record->MainValue = FirstBound(row);
    record->AttributeText = BuildRowAttributeText(row);
    return record;
}

// The strings are the names the fields are registered under, in declaration order; a field added
// to the class needs its own line here.
void TableEntryRecord::RegisterClass(Runtime::ClassBuilder<TableEntryRecord>& builder)
{
    builder.Field("SlotId", &TableEntryRecord::SlotId);
    builder.Field("Id", &TableEntryRecord::Id);
    builder.Field("Name", &TableEntryRecord::Name);
    builder.Field("RowFlag1", &TableEntryRecord::RowFlag1);
    builder.Field("RowFlag2", &TableEntryRecord::RowFlag2);
    builder.Field("IsMarked", &TableEntryRecord::IsMarked);
    builder.Field("RowFlag3", &TableEntryRecord::RowFlag3);
    builder.Field("AtQualityLevel", &TableEntryRecord::AtQualityLevel);
    builder.Field("Description", &TableEntryRecord::Description);
    builder.Field("Kind", &TableEntryRecord::Kind);
    builder.Field("Quality", &TableEntryRecord::Quality);
    builder.Field("RequiredLevel", &TableEntryRecord::RequiredLevel);
    builder.Field("NeededCount", &TableEntryRecord::NeededCount);
    builder.Field("Count", &TableEntryRecord::Count);
    builder.Field("CountText", &TableEntryRecord::CountText);
    builder.Field("ParamB", &TableEntryRecord::ParamB);
    builder.Field("ExtraText", &TableEntryRecord::ExtraText);
    builder.Field("ParamC", &TableEntryRecord::ParamC);
    builder.Field("ParamD", &TableEntryRecord::ParamD);
    builder.Field("AuxValue", &TableEntryRecord::AuxValue);
    builder.Field("ParamE", &TableEntryRecord::ParamE);
    builder.Field("UsageText", &TableEntryRecord::UsageText);
    builder.Field("NoteText", &TableEntryRecord::NoteText);
    builder.Field("IsHeld", &TableEntryRecord::IsHeld);
    builder.Field("HolderIndex", &TableEntryRecord::HolderIndex);
    builder.Field("MainValue", &TableEntryRecord::MainValue);
    builder.Field("EnhanceLevel", &TableEntryRecord::EnhanceLevel);
    builder.Field("IsNew", &TableEntryRecord::IsNew);
    builder.Field("AttributeText", &TableEntryRecord::AttributeText);
    builder.Field("Score", &TableEntryRecord::Score);
    builder.Field("Stage", &TableEntryRecord::Stage);
    builder.Field("UseClass", &TableEntryRecord::UseClass);
    builder.Field("Selection", &TableEntryRecord::Selection);
}
