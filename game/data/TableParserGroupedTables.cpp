// Loaders of the tables whose rows hold fixed arrays and groups, and the group readers the
// tables share.
#include "game/data/TableParser.h"

#include "game/data/internal/TableFrameLoad.h"
#include "game/data/records/AttributeFiveEntry.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/BattleTeamRow.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/DialogueRow.h"
#include "game/data/records/EncounterZoneRow.h"
#include "game/data/records/EventScriptRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/IntPairEntry.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/records/MapUnitPlacementRow.h"
#include "game/data/records/MapUnitRow.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/QuestRow.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/TaskRow.h"
#include "game/data/records/TimedEventRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/internal/TableReader.h"

// This is the widest row of these loaders, since the steps and both sets of calls are stored at
// their full slot counts even when an event uses few of them.
System::ArrayOf<EventScriptRow>* TableParser::LoadDataTable01(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<EventScriptRow>(
        bytes, 7568, "The DataTable01 file holds bytes after its last row.",
        [](TableReader* reader, EventScriptRow& row) { ReadRow(reader, row); });
}

// Six single bytes form three first and last pairs, so each bound lies between 0 and 255. They are
// stored as read, and nothing here compares a first value with its last or with the counts in the
// row.
void TableParser::ReadRow(TableReader* reader, EventScriptStepEntry& row)
{
    row.firstCondition = reader->ReadByte();
    row.lastCondition = reader->ReadByte();
    row.firstAction = reader->ReadByte();
    row.lastAction = reader->ReadByte();
    row.firstElseAction = reader->ReadByte();
    row.lastElseAction = reader->ReadByte();
}

void TableParser::ReadRow(TableReader* reader, EventScriptCallEntry& row)
{
    // Each call gets an array of its own, so no two calls of a row share storage. The bulk read
    // takes its length from that array, which ties the bytes consumed to kValueCount.
    row.values = System::ArrayOf<int32_t>::New(EventScriptCallEntry::kValueCount);
    reader->ReadInt32s(row.values->Data(), row.values->GetLength());
}

void TableParser::ReadRow(TableReader* reader, EventScriptRow& row)
{
    row.id = reader->ReadInt32();
    row.triggerKind = reader->ReadByte();
    // This count and the two after it are kept for users of the row but bound none of the loops
    // below. Those loops run over every slot, because the next array starts only after the last
    // slot of the one before it.
    row.stepCount = reader->ReadByte();
    row.conditionCount = reader->ReadByte();
    row.actionCount = reader->ReadByte();
    row.steps = System::ArrayOf<EventScriptStepEntry>::New(EventScriptRow::kStepSlots);
    for (EventScriptStepEntry& entry : *row.steps)
        ReadRow(reader, entry);
    // The condition calls come before the action calls. Both arrays have the same type and length,
    // so exchanging the two blocks would compile and consume the same bytes while giving each
    // array the other's calls.
    row.conditionCalls = System::ArrayOf<EventScriptCallEntry>::New(EventScriptRow::kCallSlots);
    for (EventScriptCallEntry& entry : *row.conditionCalls)
        ReadRow(reader, entry);
    // The first 8 bytes of the row are single fields and a step takes 6. The constants therefore
    // have to satisfy 6 * kStepSlots + 8 * kCallSlots * kValueCount = 7560, where the 8 is 4 bytes
    // per integer times two call arrays.
    row.actionCalls = System::ArrayOf<EventScriptCallEntry>::New(EventScriptRow::kCallSlots);
    for (EventScriptCallEntry& entry : *row.actionCalls)
        ReadRow(reader, entry);
}

System::ArrayOf<MapPropRow>* TableParser::LoadDataTable03(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<MapPropRow>(
        bytes, 47, "The DataTable03 file holds bytes after its last row.",
        [](TableReader* reader, MapPropRow& row) { ReadRow(reader, row); });
}

// Three signed 32-bit values in the order x, y, z make 12 bytes, so negative components keep their
// sign.
void TableParser::ReadRow(TableReader* reader, IntTripleEntry& row)
{
    row.x = reader->ReadInt32();
    row.y = reader->ReadInt32();
    row.z = reader->ReadInt32();
}

void TableParser::ReadRow(TableReader* reader, MapPropRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadUInt32();
    row.modelId = reader->ReadUInt16();
    row.value4 = reader->ReadByte();
    // Nine bytes come before the array and two after it. The 36 left of the 47 hold three triples
    // of 12 bytes.
    row.placement = System::ArrayOf<IntTripleEntry>::New(MapPropRow::kPlacementCount);
    for (IntTripleEntry& entry : *row.placement)
        ReadRow(reader, entry);
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadByte();
}

System::ArrayOf<MapRow>* TableParser::LoadDataTable05(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<MapRow>(
        bytes, 40, "The DataTable05 file holds bytes after its last row.",
        [](TableReader* reader, MapRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, MapRow& row)
{
    row.id = reader->ReadUInt16();
    row.nameText = reader->ReadUInt32();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadUInt16();
    row.value7 = reader->ReadUInt16();
    row.value8 = reader->ReadByte();
    // The fields before this list take 14 bytes and those after it 10, so 16 of the 40 remain for
    // four 32-bit values. Changing kServiceCount by one moves sceneId and its neighbours by 4
    // bytes.
    row.values9 = System::ArrayOf<uint32_t>::New(MapRow::kServiceCount);
    for (uint32_t& value : *row.values9)
        value = reader->ReadUInt32();
    row.value10 = reader->ReadUInt16();
    row.value11 = reader->ReadUInt16();
    row.sceneId = reader->ReadUInt16();
    row.value13 = reader->ReadUInt16();
    row.value14 = reader->ReadUInt16();
}

System::ArrayOf<CharacterRow>* TableParser::LoadDataTable07(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<CharacterRow>(
        bytes, 133, "The DataTable07 file holds bytes after its last row.",
        [](TableReader* reader, CharacterRow& row) { ReadRow(reader, row); });
}

// The group takes 10 bytes and allocates nothing, since it fills five plain fields of a struct its
// caller already holds.
void TableParser::ReadRow(TableReader* reader, AttributeFiveEntry& row)
{
    row.value1 = reader->ReadUInt16();
    row.value2 = reader->ReadUInt16();
    row.value3 = reader->ReadUInt16();
    row.value4 = reader->ReadUInt16();
    row.value5 = reader->ReadUInt16();
}

// Lists and single fields alternate in this row, and no list stores its length. Each field's
// position therefore rests on the constants of all lists read before it, and a wrong one shifts
// everything that follows.
void TableParser::ReadRow(TableReader* reader, CharacterRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadUInt16();
    row.colorIndex = reader->ReadByte();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadUInt32();
    row.nameText = reader->ReadUInt32();
    row.grade = reader->ReadByte();
    row.classKind = reader->ReadByte();
    row.typeKind = reader->ReadByte();
    row.modelIds = System::ArrayOf<uint16_t>::New(GameConst::CharacterModelCount);
    for (uint16_t& value : *row.modelIds)
        value = reader->ReadUInt16();
    row.value13 = reader->ReadUInt16();
    row.actorParam = reader->ReadUInt16();
    row.value15 = reader->ReadByte();
    // Two groups are read back to back here, while valuesC follows much later, after value30.
    // Moving it up to join them would break the file order.
    ReadRow(reader, row.valuesA);
    ReadRow(reader, row.valuesB);
    row.value18 = reader->ReadUInt16();
    row.iconNumber = reader->ReadByte();
    row.linkedItemId = reader->ReadUInt16();
    // This list has a length constant of its own, CharacterListLengthA. The next three lists share
    // CharacterListLengthB.
    row.values21 = System::ArrayOf<uint16_t>::New(GameConst::CharacterListLengthA);
    for (uint16_t& value : *row.values21)
        value = reader->ReadUInt16();
    // values22, values24 and values26 have the same length, and each is followed by one single
    // byte. Raising CharacterListLengthB by one adds 2 bytes to each list, so the row grows by 6
    // and the width of 133 must grow with it.
    row.values22 = System::ArrayOf<uint16_t>::New(GameConst::CharacterListLengthB);
    for (uint16_t& value : *row.values22)
        value = reader->ReadUInt16();
    row.value23 = reader->ReadByte();
    row.values24 = System::ArrayOf<uint16_t>::New(GameConst::CharacterListLengthB);
    for (uint16_t& value : *row.values24)
        value = reader->ReadUInt16();
    row.value25 = reader->ReadByte();
    row.values26 = System::ArrayOf<uint16_t>::New(GameConst::CharacterListLengthB);
    for (uint16_t& value : *row.values26)
        value = reader->ReadUInt16();
    row.value27 = reader->ReadByte();
    row.descriptionText = reader->ReadUInt32();
    row.values29 = System::ArrayOf<uint16_t>::New(CharacterRow::kSetCount);
    for (uint16_t& value : *row.values29)
        value = reader->ReadUInt16();
    row.value30 = reader->ReadUInt32();
    ReadRow(reader, row.valuesC);
    row.value32 = reader->ReadUInt16();
    row.value33 = reader->ReadByte();
    // These are signed 32-bit values and are read in bulk, while the 16-bit lists of this row are
    // read one value at a time.
    row.values34 = System::ArrayOf<int32_t>::New(GameConst::CharacterIntListLength);
    reader->ReadInt32s(row.values34->Data(), row.values34->GetLength());
    row.value35 = reader->ReadUInt16();
    row.flags = reader->ReadUInt16();
}

System::ArrayOf<RandomSequenceRow>* TableParser::LoadDataTable08(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<RandomSequenceRow>(
        bytes, 101, "The DataTable08 file holds bytes after its last row.",
        [](TableReader* reader, RandomSequenceRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, RandomSequenceRow& row)
{
    row.page = reader->ReadByte();
    // One byte of the 101 is the page, so the list holds 100 values of one byte each, from 0 to
    // 255.
    row.values = System::ArrayOf<uint8_t>::New(RandomSequenceRow::kValueCount);
    for (uint8_t& value : *row.values)
        value = reader->ReadByte();
}

System::ArrayOf<SkillRow>* TableParser::LoadDataTable09(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<SkillRow>(
        bytes, 67, "The DataTable09 file holds bytes after its last row.",
        [](TableReader* reader, SkillRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, SkillPairEntry& row)
{
    row.value1 = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
}

void TableParser::ReadRow(TableReader* reader, SkillRow& row)
{
    row.id = reader->ReadUInt16();
    // The three texts are 32-bit numbers rather than characters, so the length of a text has no
    // effect on the width of the row.
    row.nameText = reader->ReadUInt32();
    row.descriptionText = reader->ReadUInt32();
    row.extraText = reader->ReadUInt32();
    row.value5 = reader->ReadUInt32();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadByte();
    row.value8 = reader->ReadByte();
    row.category = reader->ReadByte();
    row.value10 = reader->ReadByte();
    row.value11 = reader->ReadByte();
    row.value12 = reader->ReadByte();
    row.battleFlags = reader->ReadByte();
    row.value14 = reader->ReadByte();
    row.value15 = reader->ReadByte();
    row.requiredValue = reader->ReadUInt16();
    row.value17 = reader->ReadByte();
    row.value18 = reader->ReadUInt16();
    row.value19 = reader->ReadByte();
    row.value20 = reader->ReadByte();
    // The single fields of the row take 44 of the 67 bytes. Pairs of 3 bytes and the 32-bit values
    // further down share the rest, so 3 * kPairCount + 4 * kValues25Count has to equal 23.
    row.pairs = System::ArrayOf<SkillPairEntry>::New(SkillRow::kPairCount);
    for (SkillPairEntry& entry : *row.pairs)
        ReadRow(reader, entry);
    row.value22 = reader->ReadByte();
    row.value23 = reader->ReadByte();
    row.iconNumber = reader->ReadUInt16();
    row.values25 = System::ArrayOf<uint32_t>::New(SkillRow::kValues25Count);
    for (uint32_t& value : *row.values25)
        value = reader->ReadUInt32();
    row.effectId = reader->ReadUInt16();
    row.value27 = reader->ReadByte();
    // This is a 16-bit field at the end of the row and is separate from battleFlags, which is a
    // single byte read much earlier.
    row.flags = reader->ReadUInt16();
}

System::ArrayOf<SkillEffectRow>* TableParser::LoadDataTable10(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<SkillEffectRow>(
        bytes, 46, "The DataTable10 file holds bytes after its last row.",
        [](TableReader* reader, SkillEffectRow& row) { ReadRow(reader, row); });
}

// All five parameters are read whatever the kind is, so every effect takes 11 bytes. Skipping
// parameters for some kinds would put the reader out of step for the next effect.
void TableParser::ReadRow(TableReader* reader, SkillEffectEntry& row)
{
    row.kind = reader->ReadByte();
    row.param1 = reader->ReadUInt16();
    row.param2 = reader->ReadUInt16();
    row.param3 = reader->ReadUInt16();
    row.param4 = reader->ReadUInt16();
    row.param5 = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, SkillEffectRow& row)
{
    row.id = reader->ReadUInt16();
    // After the 2-byte id, 44 bytes remain, which is four effects of 11 bytes.
    row.effects = System::ArrayOf<SkillEffectEntry>::New(SkillEffectRow::kEffectCount);
    for (SkillEffectEntry& entry : *row.effects)
        ReadRow(reader, entry);
}

System::ArrayOf<ItemRow>* TableParser::LoadEntryTable(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ItemRow>(
        bytes, 77, "The the entry table file holds bytes after its last row.",
        [](TableReader* reader, ItemRow& row) { ReadRow(reader, row); });
}

// Both the item rows and the item lists of DataTable38 use this 5-byte group. A change to its
// layout alters two file formats, and both widths, 77 and 62, would have to follow.
void TableParser::ReadRow(TableReader* reader, ItemRefEntry& row)
{
    row.kind = reader->ReadByte();
    row.itemId = reader->ReadUInt16();
    row.amount = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, AttributeBonusEntry& row)
{
    row.attribute = reader->ReadByte();
    row.value = reader->ReadUInt16();
}

// The bytes are laid out as in AttributeBonusEntry, one byte and then a 16-bit value, but the type
// is different and so needs its own overload.
void TableParser::ReadRow(TableReader* reader, ItemBonusEntry& row)
{
    row.attribute = reader->ReadByte();
    row.value = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, ItemRow& row)
{
    row.id = reader->ReadUInt16();
    row.nameText = reader->ReadUInt32();
    row.descriptionText = reader->ReadUInt32();
    row.type = reader->ReadByte();
    row.grade = reader->ReadByte();
    row.value6 = reader->ReadUInt16();
    row.value7 = reader->ReadByte();
    row.value8 = reader->ReadByte();
    // Apart from its three arrays the row takes 43 bytes, counting 3 for the single bonus. The
    // other 34 have to equal 5 * kRefCount + 3 * kBonusCount + 4 * kExtraTextCount.
    row.refs = System::ArrayOf<ItemRefEntry>::New(ItemRow::kRefCount);
    for (ItemRefEntry& entry : *row.refs)
        ReadRow(reader, entry);
    row.bonuses = System::ArrayOf<AttributeBonusEntry>::New(ItemRow::kBonusCount);
    for (AttributeBonusEntry& entry : *row.bonuses)
        ReadRow(reader, entry);
    // This bonus is a field of its own stored right after the array, not one more element of it. A
    // loop over bonuses does not see it.
    ReadRow(reader, row.bonus);
    row.value12 = reader->ReadUInt16();
    row.value13 = reader->ReadUInt16();
    row.extraTexts = System::ArrayOf<uint32_t>::New(ItemRow::kExtraTextCount);
    for (uint32_t& value : *row.extraTexts)
        value = reader->ReadUInt32();
    row.value15 = reader->ReadUInt16();
    row.value16 = reader->ReadUInt16();
    row.value17 = reader->ReadUInt32();
    row.value18 = reader->ReadUInt16();
    // These two texts are not part of extraTexts. Ten bytes of other fields lie between that array
    // and this point, so they cannot be folded into it by raising kExtraTextCount.
    row.extraTextA = reader->ReadUInt32();
    row.extraTextB = reader->ReadUInt32();
    row.flags = reader->ReadUInt16();
}

System::ArrayOf<ItemPackRow>* TableParser::LoadDataTable12(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ItemPackRow>(
        bytes, 123, "The DataTable12 file holds bytes after its last row.",
        [](TableReader* reader, ItemPackRow& row) { ReadRow(reader, row); });
}

// The count has 32 bits, unlike the 16-bit amount of ItemRefEntry, so an item takes 6 bytes and
// the two group types cannot stand in for each other.
void TableParser::ReadRow(TableReader* reader, ItemCountEntry& row)
{
    row.itemId = reader->ReadUInt16();
    row.count = reader->ReadUInt32();
}

void TableParser::ReadRow(TableReader* reader, ItemPackRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
    // Three bytes come first, and the remaining 120 of the 123 hold 20 items of 6 bytes.
    row.items = System::ArrayOf<ItemCountEntry>::New(ItemPackRow::kItemCount);
    for (ItemCountEntry& entry : *row.items)
        ReadRow(reader, entry);
}

System::ArrayOf<DialogueRow>* TableParser::LoadDataTable13(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<DialogueRow>(
        bytes, 964, "The DataTable13 file holds bytes after its last row.",
        [](TableReader* reader, DialogueRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, DialogueLineEntry& row)
{
    row.kind = reader->ReadByte();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadByte();
    // Each line owns a separate array, so a row creates one array of lines and then one array of
    // values per line.
    row.values = System::ArrayOf<uint32_t>::New(DialogueLineEntry::kValueCount);
    for (uint32_t& value : *row.values)
        value = reader->ReadUInt32();
}

void TableParser::ReadRow(TableReader* reader, DialogueRow& row)
{
    row.id = reader->ReadUInt32();
    // The id takes 4 bytes, which leaves 960 for the lines. A line has 4 single bytes before its
    // values, so kLineCount * (4 + 4 * kValueCount) has to equal 960.
    row.lines = System::ArrayOf<DialogueLineEntry>::New(DialogueRow::kLineCount);
    for (DialogueLineEntry& entry : *row.lines)
        ReadRow(reader, entry);
}

System::ArrayOf<MapUnitPlacementRow>* TableParser::LoadDataTable15(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<MapUnitPlacementRow>(
        bytes, 257, "The DataTable15 file holds bytes after its last row.",
        [](TableReader* reader, MapUnitPlacementRow& row) { ReadRow(reader, row); });
}

// Both values are signed and 32 bits wide, so a pair always takes 8 bytes. Rows that contain pairs
// count on that size in their widths.
void TableParser::ReadRow(TableReader* reader, IntPairEntry& row)
{
    row.first = reader->ReadInt32();
    row.second = reader->ReadInt32();
}

// The point is read first through its own overload and takes 8 bytes. Six 16-bit values follow,
// for 20 bytes in all.
void TableParser::ReadRow(TableReader* reader, MapUnitPointEntry& row)
{
    ReadRow(reader, row.point);
    row.value2 = reader->ReadUInt16();
    row.value3 = reader->ReadUInt16();
    row.value4 = reader->ReadUInt16();
    row.value5 = reader->ReadUInt16();
    row.value6 = reader->ReadUInt16();
    row.value7 = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, MapUnitPlacementRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
    row.actorId = reader->ReadUInt16();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadInt32();
    row.value8 = reader->ReadUInt16();
    ReadRow(reader, row.position);
    ReadRow(reader, row.pointB);
    row.value11 = reader->ReadUInt16();
    row.value12 = reader->ReadByte();
    row.value13 = reader->ReadByte();
    row.value14 = reader->ReadByte();
    row.value15 = reader->ReadUInt16();
    row.nameText = reader->ReadUInt32();
    row.value17 = reader->ReadUInt32();
    row.value18 = reader->ReadUInt16();
    row.value19 = reader->ReadByte();
    row.value20 = reader->ReadUInt32();
    row.value21 = reader->ReadUInt16();
    row.value22 = reader->ReadByte();
    // The fields before the array take 55 bytes, and one 16-bit value follows it. That leaves 200
    // of the 257 for ten points of 20 bytes.
    row.points = System::ArrayOf<MapUnitPointEntry>::New(MapUnitPlacementRow::kPointCount);
    for (MapUnitPointEntry& entry : *row.points)
        ReadRow(reader, entry);
    // The last field sits behind the array at byte 255, so a wrong kPointCount would fill it from
    // the wrong bytes.
    row.value24 = reader->ReadUInt16();
}

System::ArrayOf<BattleTeamRow>* TableParser::LoadDataTable17(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<BattleTeamRow>(
        bytes, 263, "The DataTable17 file holds bytes after its last row.",
        [](TableReader* reader, BattleTeamRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, TeamSlotEntry& row)
{
    row.value1 = reader->ReadUInt16();
    row.unitId = reader->ReadUInt16();
    row.value3 = reader->ReadUInt32();
    row.value4 = reader->ReadUInt32();
    row.value5 = reader->ReadUInt32();
    row.value6 = reader->ReadUInt32();
    row.value7 = reader->ReadUInt32();
    row.value8 = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, BattleTeamRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadUInt32();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadByte();
    row.value8 = reader->ReadByte();
    row.value9 = reader->ReadUInt16();
    row.value10 = reader->ReadUInt32();
    row.value11 = reader->ReadUInt32();
    row.value12 = reader->ReadByte();
    row.value13 = reader->ReadUInt16();
    row.value14 = reader->ReadUInt32();
    // The fields above take 29 bytes. A slot takes 26, three 16-bit and five 32-bit values, so
    // nine slots fill the remaining 234 of the 263 bytes.
    row.slots = System::ArrayOf<TeamSlotEntry>::New(BattleTeamRow::kSlotCount);
    for (TeamSlotEntry& entry : *row.slots)
        ReadRow(reader, entry);
}

System::ArrayOf<MapRouteRow>* TableParser::LoadDataTable19(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<MapRouteRow>(
        bytes, 202, "The DataTable19 file holds bytes after its last row.",
        [](TableReader* reader, MapRouteRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, MapRouteRow& row)
{
    row.id = reader->ReadUInt16();
    // The list always has its full length of 100 ids, 200 bytes after the 2-byte id. The file
    // carries no count of the ones in use.
    row.arrivalIds = System::ArrayOf<uint16_t>::New(MapRouteRow::kArrivalCount);
    for (uint16_t& value : *row.arrivalIds)
        value = reader->ReadUInt16();
}

System::ArrayOf<MapUnitRow>* TableParser::LoadDataTable20(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<MapUnitRow>(
        bytes, 36, "The DataTable20 file holds bytes after its last row.",
        [](TableReader* reader, MapUnitRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, MapUnitRow& row)
{
    // The template id comes before the row's own id, and both have 16 bits. Reading them the other
    // way round would raise no error but would swap the two.
    row.templateId = reader->ReadUInt16();
    row.id = reader->ReadUInt16();
    row.value3 = reader->ReadUInt16();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadUInt32();
    ReadRow(reader, row.pointA);
    ReadRow(reader, row.pointB);
    row.value10 = reader->ReadByte();
    row.value11 = reader->ReadUInt32();
    row.value12 = reader->ReadByte();
    row.value13 = reader->ReadByte();
}

System::ArrayOf<QuestRow>* TableParser::LoadDataTable21(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<QuestRow>(
        bytes, 2369, "The DataTable21 file holds bytes after its last row.",
        [](TableReader* reader, QuestRow& row) { ReadRow(reader, row); });
}

// The header takes 21 bytes. Its text fields are read as signed 32-bit values, unlike the text
// fields of the item, skill and map rows, which are unsigned.
void TableParser::ReadRow(TableReader* reader, QuestHeaderEntry& row)
{
    row.id = reader->ReadUInt16();
    row.textA = reader->ReadInt32();
    row.textB = reader->ReadInt32();
    row.byteA = reader->ReadByte();
    row.wordA = reader->ReadUInt16();
    row.byteB = reader->ReadByte();
    row.byteC = reader->ReadByte();
    row.wordB = reader->ReadUInt16();
    row.wordC = reader->ReadUInt16();
    row.wordD = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, QuestTargetEntry& row)
{
    row.id = reader->ReadUInt32();
    row.valueA = reader->ReadInt32();
    row.valueB = reader->ReadInt32();
    row.valueC = reader->ReadInt32();
}

void TableParser::ReadRow(TableReader* reader, QuestStepEntry& row)
{
    row.id = reader->ReadUInt32();
    row.wordA = reader->ReadUInt16();
    row.valueA = reader->ReadInt32();
    row.valueB = reader->ReadInt32();
    row.byteA = reader->ReadByte();
    row.wordB = reader->ReadUInt16();
    row.byteB = reader->ReadByte();
}

void TableParser::ReadRow(TableReader* reader, QuestObjectiveEntry& row)
{
    ReadRow(reader, row.target);
    // Stored for users of the objective only. The loop below reads every step slot, since the next
    // objective begins after the last slot and not after the last used step.
    row.stepCount = reader->ReadInt32();
    // A step takes 18 bytes, and the target and the count before the array take 20. An objective
    // is therefore 20 + 18 * kStepSlots bytes wide, and each objective has its own step array.
    row.steps = System::ArrayOf<QuestStepEntry>::New(QuestObjectiveEntry::kStepSlots);
    for (QuestStepEntry& entry : *row.steps)
        ReadRow(reader, entry);
}

void TableParser::ReadRow(TableReader* reader, QuestRewardEntry& row)
{
    row.wordA = reader->ReadUInt16();
    row.value = reader->ReadUInt32();
    row.byteA = reader->ReadByte();
}

// The row is nested three deep: the quest holds objectives and each objective holds steps. Every
// level is stored at full slot count, which keeps rows equally wide however many objectives, steps
// or rewards a quest uses.
void TableParser::ReadRow(TableReader* reader, QuestRow& row)
{
    ReadRow(reader, row.header);
    row.objectiveCount = reader->ReadInt32();
    row.objectives = System::ArrayOf<QuestObjectiveEntry>::New(QuestRow::kObjectiveSlots);
    for (QuestObjectiveEntry& entry : *row.objectives)
        ReadRow(reader, entry);
    // The reward count stands after all objective slots, used or not. Ending the objective loop at
    // objectiveCount would read this number from the middle of an unused slot.
    row.rewardCount = reader->ReadInt32();
    // The header and the two counts take 29 bytes and a reward takes 7. Out of the 2369,
    // kObjectiveSlots * (20 + 18 * kStepSlots) + 7 * kRewardSlots has to come to 2340.
    row.rewards = System::ArrayOf<QuestRewardEntry>::New(QuestRow::kRewardSlots);
    for (QuestRewardEntry& entry : *row.rewards)
        ReadRow(reader, entry);
}

System::ArrayOf<BattleUnitRow>* TableParser::LoadDataTable25(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<BattleUnitRow>(
        bytes, 91, "The DataTable25 file holds bytes after its last row.",
        [](TableReader* reader, BattleUnitRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, UnitSkillEntry& row)
{
    row.skillId = reader->ReadUInt16();
    row.skillByte = reader->ReadByte();
    row.skillValue = reader->ReadUInt32();
}

void TableParser::ReadRow(TableReader* reader, BattleUnitRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadUInt16();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadByte();
    row.factorId = reader->ReadUInt16();
    row.attributeSetA = reader->ReadUInt16();
    row.attributeSetB = reader->ReadUInt16();
    row.value9 = reader->ReadByte();
    row.value10 = reader->ReadUInt16();
    row.value11 = reader->ReadByte();
    row.value12 = reader->ReadUInt16();
    row.value13 = reader->ReadUInt16();
    // The fields above take 21 bytes, and a skill takes 7: a 16-bit id, one byte and a 32-bit
    // value. The remaining 70 bytes hold ten skills.
    row.skills = System::ArrayOf<UnitSkillEntry>::New(BattleUnitRow::kSkillCount);
    for (UnitSkillEntry& entry : *row.skills)
        ReadRow(reader, entry);
}

System::ArrayOf<EncounterZoneRow>* TableParser::LoadDataTable29(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<EncounterZoneRow>(
        bytes, 22, "The DataTable29 file holds bytes after its last row.",
        [](TableReader* reader, EncounterZoneRow& row) { ReadRow(reader, row); });
}

// The kind does not change what is read: both values follow it in every case, so an encounter
// always takes 5 bytes.
void TableParser::ReadRow(TableReader* reader, EncounterEntry& row)
{
    row.kind = reader->ReadByte();
    row.value1 = reader->ReadUInt16();
    row.value2 = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, EncounterZoneRow& row)
{
    row.id = reader->ReadUInt16();
    row.mapId = reader->ReadUInt16();
    row.cellIndex = reader->ReadUInt16();
    row.encounterPercent = reader->ReadByte();
    // Seven bytes come first, and the 15 left of the 22 hold three encounters.
    row.encounters = System::ArrayOf<EncounterEntry>::New(EncounterZoneRow::kEncounterCount);
    for (EncounterEntry& entry : *row.encounters)
        ReadRow(reader, entry);
}

System::ArrayOf<BattleTacticRow>* TableParser::LoadDataTable34(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<BattleTacticRow>(
        bytes, 18, "The DataTable34 file holds bytes after its last row.",
        [](TableReader* reader, BattleTacticRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, BattleTacticRow& row)
{
    row.id = reader->ReadUInt32();
    row.value2 = reader->ReadUInt32();
    row.value3 = reader->ReadUInt16();
    // The flags are whole bytes, not bits of one number. Ten bytes come before them, so eight
    // flags complete the 18.
    row.flags = System::ArrayOf<uint8_t>::New(BattleTacticRow::kFlagCount);
    for (uint8_t& value : *row.flags)
        value = reader->ReadByte();
}

System::ArrayOf<TacticSwitchRow>* TableParser::LoadDataTable35(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<TacticSwitchRow>(
        bytes, 14, "The DataTable35 file holds bytes after its last row.",
        [](TableReader* reader, TacticSwitchRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, TacticConditionEntry& row)
{
    row.kind = reader->ReadByte();
    row.parameter = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, TacticSwitchRow& row)
{
    row.id = reader->ReadUInt16();
    row.groupId = reader->ReadUInt16();
    // Two conditions of 3 bytes each fit between the two 16-bit ids and the final 32-bit id: 4 + 6
    // + 4 = 14.
    row.conditions = System::ArrayOf<TacticConditionEntry>::New(TacticSwitchRow::kConditionCount);
    for (TacticConditionEntry& entry : *row.conditions)
        ReadRow(reader, entry);
    // The id has 32 bits, the same width as the id of BattleTacticRow, while the row's own id and
    // groupId have 16. It starts at byte 10, after the conditions.
    row.tacticId = reader->ReadUInt32();
}

System::ArrayOf<BattleRow>* TableParser::LoadDataTable36(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<BattleRow>(
        bytes, 22, "The DataTable36 file holds bytes after its last row.",
        [](TableReader* reader, BattleRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, BattleValueEntry& row)
{
    row.value1 = reader->ReadUInt16();
    row.value2 = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, BattleRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadUInt32();
    // Six bytes precede the array, and the other 16 of the 22 hold four entries of two 16-bit
    // values.
    row.values = System::ArrayOf<BattleValueEntry>::New(BattleRow::kValueCount);
    for (BattleValueEntry& entry : *row.values)
        ReadRow(reader, entry);
}

System::ArrayOf<TimedEventRow>* TableParser::LoadDataTable37(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<TimedEventRow>(
        bytes, 44, "The DataTable37 file holds bytes after its last row.",
        [](TableReader* reader, TimedEventRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, TimedEventEntry& row)
{
    row.eventId = reader->ReadUInt16();
    // The delay is an unsigned 16-bit number, so it cannot be negative and ends at 65535.
    row.delayMs = reader->ReadUInt16();
}

void TableParser::ReadRow(TableReader* reader, TimedEventRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadUInt16();
    // An event takes 4 bytes, and so do the two fields above. The 40 bytes left of the 44 hold ten
    // events, kept in file order with no sorting by delay.
    row.events = System::ArrayOf<TimedEventEntry>::New(TimedEventRow::kEventCount);
    for (TimedEventEntry& entry : *row.events)
        ReadRow(reader, entry);
}

System::ArrayOf<ItemListRow>* TableParser::LoadDataTable38(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ItemListRow>(
        bytes, 62, "The DataTable38 file holds bytes after its last row.",
        [](TableReader* reader, ItemListRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ItemListRow& row)
{
    row.id = reader->ReadUInt16();
    // Twelve references of 5 bytes follow the 2-byte id and make up the 62 bytes. The length comes
    // from GameConst rather than from the row type, so check its other uses before changing it.
    row.items = System::ArrayOf<ItemRefEntry>::New(GameConst::ItemListLength);
    for (ItemRefEntry& entry : *row.items)
        ReadRow(reader, entry);
}

System::ArrayOf<TaskRow>* TableParser::LoadDataTable42(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<TaskRow>(
        bytes, 35, "The DataTable42 file holds bytes after its last row.",
        [](TableReader* reader, TaskRow& row) { ReadRow(reader, row); });
}

// The row has neither arrays nor nested groups, so the whole width can be counted here: 13 bytes
// up to conditionKind, 20 for the five 32-bit values and 2 for the closing bytes, 35 in all.
void TableParser::ReadRow(TableReader* reader, TaskRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadUInt16();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadUInt16();
    row.value6 = reader->ReadUInt16();
    row.value7 = reader->ReadUInt16();
    row.conditionKind = reader->ReadByte();
    // These five 32-bit values are read whatever conditionKind holds. A kind that needs fewer of
    // them still occupies the full 20 bytes.
    row.value9 = reader->ReadUInt32();
    row.value10 = reader->ReadUInt32();
    row.value11 = reader->ReadUInt32();
    row.value12 = reader->ReadUInt32();
    row.value13 = reader->ReadUInt32();
    row.value14 = reader->ReadByte();
    row.value15 = reader->ReadByte();
}
