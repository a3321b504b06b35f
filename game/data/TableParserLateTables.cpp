// Loaders of the later tables of integer fields and fixed integer arrays, among them the tables
// the data manager groups by a field.
#include "game/data/TableParser.h"

#include "game/data/internal/TableFrameLoad.h"
#include "game/data/records/ActivityRow.h"
#include "game/data/records/CatalogRow.h"
#include "game/data/records/CategoryListRow.h"
#include "game/data/records/CombinationRow.h"
#include "game/data/records/GuideStepRow.h"
#include "game/data/records/KeyedListRow.h"
#include "game/data/records/ManagerListRow.h"
#include "game/data/records/MemberSetRow.h"
#include "game/data/records/NumberedListRow.h"
#include "game/data/records/OwnedTemplateRow.h"
#include "game/data/records/ProgressStepRow.h"
#include "game/data/records/RechargeProductRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/records/TextVoiceRow.h"
#include "game/data/records/TitleRow.h"
#include "game/data/records/UnlockEntryRow.h"
#include "game/data/internal/TableReader.h"

System::ArrayOf<ActivityRow>* TableParser::LoadDataTable45(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ActivityRow>(
        bytes, 65, "The DataTable45 file holds bytes after its last row.",
        [](TableReader* reader, ActivityRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ActivityRow& row)
{
    row.id = reader->ReadUInt32();
    row.value2 = reader->ReadUInt16();
    row.category = reader->ReadByte();
    row.kind = reader->ReadByte();
    row.nameText = reader->ReadUInt32();
    row.value6 = reader->ReadUInt32();
    row.altNameText = reader->ReadUInt32();
    row.value8 = reader->ReadUInt16();
    row.value9 = reader->ReadUInt16();
    row.value10 = reader->ReadInt32();
    row.value11 = reader->ReadInt32();
    row.value12 = reader->ReadUInt16();
    row.value13 = reader->ReadUInt16();
    row.doneFlag = reader->ReadUInt16();
    row.value15 = reader->ReadUInt16();
    row.requiredLevel = reader->ReadUInt16();
    row.useLimit = reader->ReadByte();
    row.counterSlot = reader->ReadUInt16();
    row.value19 = reader->ReadByte();
    row.value20 = reader->ReadByte();
    row.value21 = reader->ReadByte();
    row.unlockFlag = reader->ReadUInt16();
    row.requiredFlagA = reader->ReadUInt16();
    row.requiredFlagB = reader->ReadUInt16();
    row.trackText = reader->ReadUInt32();
    row.requiredFlagC = reader->ReadUInt16();
    row.trackText2 = reader->ReadUInt32();
    row.edition = reader->ReadByte();
}

System::ArrayOf<PairSetRow>* TableParser::LoadDataTable46(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<PairSetRow>(
        bytes, 23, "The DataTable46 file holds bytes after its last row.",
        [](TableReader* reader, PairSetRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, PairSetRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadUInt16();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadUInt16();
    row.pair1Id = reader->ReadUInt16();
    row.pair1Value = reader->ReadByte();
    row.pair2Id = reader->ReadUInt16();
    row.pair2Value = reader->ReadByte();
    row.pair3Id = reader->ReadUInt16();
    row.pair3Value = reader->ReadByte();
    row.pair4Id = reader->ReadUInt16();
    row.pair4Value = reader->ReadByte();
    row.value16 = reader->ReadByte();
}

System::ArrayOf<StatusEffectRow>* TableParser::LoadDataTable50(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<StatusEffectRow>(
        bytes, 25, "The DataTable50 file holds bytes after its last row.",
        [](TableReader* reader, StatusEffectRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, StatusEffectRow& row)
{
    row.id = reader->ReadUInt16();
    row.nameText = reader->ReadUInt32();
    row.descriptionText = reader->ReadUInt32();
    row.value4 = reader->ReadUInt16();
    row.value5 = reader->ReadByte();
    row.effectEventId = reader->ReadUInt16();
    row.attachPoint = reader->ReadByte();
    row.iconNumber = reader->ReadUInt16();
    row.value9 = reader->ReadByte();
    row.value10 = reader->ReadByte();
    row.value11 = reader->ReadByte();
    row.skillEffectId = reader->ReadUInt16();
    row.optionFlags = reader->ReadUInt16();
}

System::ArrayOf<MemberSetRow>* TableParser::LoadDataTable52(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<MemberSetRow>(
        bytes, 25, "The DataTable52 file holds bytes after its last row.",
        [](TableReader* reader, MemberSetRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, MemberSetRow& row)
{
    row.id = reader->ReadUInt16();
    row.text = reader->ReadUInt32();
    row.kind = reader->ReadByte();
    row.members = System::ArrayOf<uint16_t>::New(MemberSetRow::kMemberCount);
    for (uint16_t& value : *row.members)
        value = reader->ReadUInt16();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadUInt16();
    row.value7 = reader->ReadByte();
    row.value8 = reader->ReadUInt16();
}

System::ArrayOf<OwnedTemplateRow>* TableParser::LoadDataTable53(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<OwnedTemplateRow>(
        bytes, 56, "The DataTable53 file holds bytes after its last row.",
        [](TableReader* reader, OwnedTemplateRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, OwnedTemplateRow& row)
{
    row.id = reader->ReadUInt16();
    row.secondKey = reader->ReadUInt16();
    row.value3 = reader->ReadByte();
    row.kind = reader->ReadByte();
    row.category = reader->ReadByte();
    row.values6 = System::ArrayOf<uint16_t>::New(OwnedTemplateRow::kValues6Count);
    for (uint16_t& value : *row.values6)
        value = reader->ReadUInt16();
    row.value7 = reader->ReadByte();
    row.value8 = reader->ReadByte();
    row.levelTableId = reader->ReadUInt16();
    row.values10 = System::ArrayOf<uint32_t>::New(OwnedTemplateRow::kValues10Count);
    for (uint32_t& value : *row.values10)
        value = reader->ReadUInt32();
    row.value11 = reader->ReadByte();
}

System::ArrayOf<CategoryListRow>* TableParser::LoadDataTable55(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<CategoryListRow>(
        bytes, 52, "The DataTable55 file holds bytes after its last row.",
        [](TableReader* reader, CategoryListRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, CategoryListRow& row)
{
    row.id = reader->ReadUInt16();
    row.category = reader->ReadByte();
    row.value3 = reader->ReadUInt16();
    row.value4 = reader->ReadUInt16();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadByte();
    row.values8 = System::ArrayOf<uint32_t>::New(CategoryListRow::kValues8Count);
    for (uint32_t& value : *row.values8)
        value = reader->ReadUInt32();
    row.value9 = reader->ReadUInt16();
    row.value10 = reader->ReadByte();
    row.value11 = reader->ReadUInt16();
    row.value12 = reader->ReadByte();
    row.value13 = reader->ReadUInt32();
    row.value14 = reader->ReadUInt32();
    row.value15 = reader->ReadUInt32();
    row.value16 = reader->ReadUInt32();
}

System::ArrayOf<TitleRow>* TableParser::LoadDataTable56(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<TitleRow>(
        bytes, 13, "The DataTable56 file holds bytes after its last row.",
        [](TableReader* reader, TitleRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, TitleRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadUInt16();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadUInt16();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadUInt16();
    row.colorCode = reader->ReadByte();
    row.value9 = reader->ReadByte();
}

System::ArrayOf<GuideStepRow>* TableParser::LoadDataTable61(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<GuideStepRow>(
        bytes, 24, "The DataTable61 file holds bytes after its last row.",
        [](TableReader* reader, GuideStepRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, GuideStepRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadByte();
    row.doneFlag = reader->ReadUInt16();
    row.value5 = reader->ReadUInt32();
    row.value6 = reader->ReadUInt32();
    row.value7 = reader->ReadUInt32();
    row.value8 = reader->ReadUInt16();
    row.value9 = reader->ReadUInt16();
    row.value10 = reader->ReadUInt16();
}

System::ArrayOf<CatalogRow>* TableParser::LoadDataTable63(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<CatalogRow>(
        bytes, 26, "The DataTable63 file holds bytes after its last row.",
        [](TableReader* reader, CatalogRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, CatalogRow& row)
{
    row.id = reader->ReadUInt16();
    row.category = reader->ReadByte();
    row.value3 = reader->ReadUInt32();
    row.value4 = reader->ReadUInt32();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadUInt16();
    row.value7 = reader->ReadUInt32();
    row.value8 = reader->ReadUInt32();
    row.value9 = reader->ReadUInt16();
    row.optionFlags = reader->ReadUInt16();
}

System::ArrayOf<ProgressStepRow>* TableParser::LoadDataTable66(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ProgressStepRow>(
        bytes, 16, "The DataTable66 file holds bytes after its last row.",
        [](TableReader* reader, ProgressStepRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ProgressStepRow& row)
{
    row.id = reader->ReadUInt16();
    row.tierValue = reader->ReadUInt32();
    row.tier = reader->ReadByte();
    row.stepValue = reader->ReadUInt32();
    row.value5 = reader->ReadUInt32();
    row.value6 = reader->ReadByte();
}

System::ArrayOf<TextVoiceRow>* TableParser::LoadDataTable75(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<TextVoiceRow>(
        bytes, 8, "The DataTable75 file holds bytes after its last row.",
        [](TableReader* reader, TextVoiceRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, TextVoiceRow& row)
{
    row.textId = reader->ReadUInt32();
    row.voiceId = reader->ReadUInt16();
    row.altVoiceId = reader->ReadUInt16();
}

System::ArrayOf<ManagerListRow>* TableParser::LoadDataTable77(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ManagerListRow>(
        bytes, 29, "The DataTable77 file holds bytes after its last row.",
        [](TableReader* reader, ManagerListRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ManagerListRow& row)
{
    row.id = reader->ReadByte();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadUInt32();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadUInt16();
    row.value6 = reader->ReadUInt16();
    row.value7 = reader->ReadByte();
    row.value8 = reader->ReadUInt16();
    row.value9 = reader->ReadUInt16();
    row.value10 = reader->ReadUInt32();
    row.value11 = reader->ReadUInt32();
    row.value12 = reader->ReadByte();
    row.value13 = reader->ReadUInt32();
}

System::ArrayOf<RechargeProductRow>* TableParser::LoadDataTable78(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<RechargeProductRow>(
        bytes, 40, "The DataTable78 file holds bytes after its last row.",
        [](TableReader* reader, RechargeProductRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, RechargeProductRow& row)
{
    row.id = reader->ReadByte();
    row.value2 = reader->ReadUInt16();
    row.value3 = reader->ReadUInt16();
    row.value4 = reader->ReadUInt32();
    row.value5 = reader->ReadUInt16();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadUInt16();
    row.price = reader->ReadUInt16();
    row.value9 = reader->ReadUInt16();
    row.value10 = reader->ReadByte();
    row.values = System::ArrayOf<uint32_t>::New(RechargeProductRow::kValueCount);
    for (uint32_t& value : *row.values)
        value = reader->ReadUInt32();
    row.flags = System::ArrayOf<uint8_t>::New(RechargeProductRow::kFlagCount);
    for (uint8_t& value : *row.flags)
        value = reader->ReadByte();
    row.value13 = reader->ReadUInt16();
    row.value14 = reader->ReadByte();
}

System::ArrayOf<NoticeTextRow>* TableParser::LoadDataTable79(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<NoticeTextRow>(
        bytes, 8, "The DataTable79 file holds bytes after its last row.",
        [](TableReader* reader, NoticeTextRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, NoticeTextRow& row)
{
    row.id = reader->ReadUInt16();
    row.text = reader->ReadUInt32();
    row.parameter = reader->ReadUInt16();
}

System::ArrayOf<KeyedListRow>* TableParser::LoadDataTable68(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<KeyedListRow>(
        bytes, 32, "The DataTable68 file holds bytes after its last row.",
        [](TableReader* reader, KeyedListRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, KeyedListRow& row)
{
    row.id = reader->ReadUInt16();
    row.listKey = reader->ReadUInt16();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadUInt32();
    row.value5 = reader->ReadUInt16();
    row.value6 = reader->ReadUInt16();
    row.value7 = reader->ReadUInt32();
    row.value8 = reader->ReadUInt16();
    row.value9 = reader->ReadUInt16();
    row.value10 = reader->ReadByte();
    row.value11 = reader->ReadByte();
    row.value12 = reader->ReadByte();
    row.value13 = reader->ReadUInt16();
    row.value14 = reader->ReadByte();
    row.value15 = reader->ReadByte();
    row.value16 = reader->ReadUInt16();
    row.value17 = reader->ReadUInt16();
}

System::ArrayOf<UnlockEntryRow>* TableParser::LoadDataTable69(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<UnlockEntryRow>(
        bytes, 17, "The DataTable69 file holds bytes after its last row.",
        [](TableReader* reader, UnlockEntryRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, UnlockEntryRow& row)
{
    row.id = reader->ReadByte();
    row.value2 = reader->ReadUInt32();
    row.value3 = reader->ReadUInt16();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadByte();
    row.category = reader->ReadByte();
    row.displayOrder = reader->ReadByte();
    row.requiredLevel = reader->ReadUInt16();
    row.value9 = reader->ReadUInt16();
    row.stepListNo = reader->ReadByte();
    row.value11 = reader->ReadByte();
}

System::ArrayOf<NumberedListRow>* TableParser::LoadDataTable70(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<NumberedListRow>(
        bytes, 28, "The DataTable70 file holds bytes after its last row.",
        [](TableReader* reader, NumberedListRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, NumberedListRow& row)
{
    row.id = reader->ReadUInt16();
    row.listNo = reader->ReadByte();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadUInt16();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadUInt16();
    row.values = System::ArrayOf<uint16_t>::New(NumberedListRow::kValueCount);
    for (uint16_t& value : *row.values)
        value = reader->ReadUInt16();
}
