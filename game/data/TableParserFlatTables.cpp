// Loaders of the tables whose rows hold single fields only.
#include "game/data/TableParser.h"

#include "game/data/internal/TableFrameLoad.h"
#include "game/data/records/ActorRow.h"
#include "game/data/records/ArrivalPoint.h"
#include "game/data/records/AttributeSetRow.h"
#include "game/data/records/ClassAttributeRow.h"
#include "game/data/records/HeroStepRow.h"
#include "game/data/records/LoadingScreenRow.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/records/ModelRow.h"
#include "game/data/records/ServerRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/data/internal/TableReader.h"

// The 8 is the width of one row as ReadRow consumes it: 2 + 1 + 1 + 1 + 1 + 2 bytes. Three rows
// therefore take 24 bytes after the 4-byte row count, 28 in the whole file. Change this figure
// together with the reads: one above the real width refuses good files, and one below it lets a
// short file get as far as the row reads.
System::ArrayOf<MapCellRow>* TableParser::LoadDataTable02(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<MapCellRow>(
        bytes, 8, "The DataTable02 file holds bytes after its last row.",
        [](TableReader* reader, MapCellRow& row) { ReadRow(reader, row); });
}

// The layout carries no field tags, so the order and width of these reads are the format itself.
// One read too wide or too many shifts every later field and row, and wrong values may show up
// long before the end-of-data checks notice.
void TableParser::ReadRow(TableReader* reader, MapCellRow& row)
{
    row.key = reader->ReadUInt16();
    row.value2 = reader->ReadByte();
    row.value3 = reader->ReadByte();
    row.value4 = reader->ReadByte();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadUInt16();
}

// The smallest row is 2 + 1 + 2 + 2 = 7 bytes. Since texts add to that, this figure is a lower
// bound and not the row width: a name of two UTF-16 units and an empty host make 11 bytes.
System::ArrayOf<ServerRow>* TableParser::LoadDataTable04(System::ArrayOf<uint8_t>* bytes)
{
    // A row is at least its fields with empty texts.
    return TableFrame::Load<ServerRow>(
        bytes, 7, "The DataTable04 file holds bytes after its last row.",
        [](TableReader* reader, ServerRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ServerRow& row)
{
    row.id = reader->ReadUInt16();
    row.state = reader->ReadByte();
    // The two texts sit back to back, each led by its own byte count, so the host can be found
    // only after the name has been consumed.
    row.name = TableFrame::ReadText(reader);
    row.host = TableFrame::ReadText(reader);
}

// One row is 21 bytes: two uint32 fields (8), four uint16 fields (8) and five single bytes.
System::ArrayOf<MapSceneRow>* TableParser::LoadDataTable06(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<MapSceneRow>(
        bytes, 21, "The DataTable06 file holds bytes after its last row.",
        [](TableReader* reader, MapSceneRow& row) { ReadRow(reader, row); });
}

// Fields of different widths alternate without padding, which is why each is read on its own and
// the row is not copied as a block of memory.
void TableParser::ReadRow(TableReader* reader, MapSceneRow& row)
{
    row.id = reader->ReadUInt32();
    row.value2 = reader->ReadUInt16();
    row.unlockFlag = reader->ReadUInt16();
    row.value4 = reader->ReadByte();
    row.sceneFlags = reader->ReadUInt32();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadByte();
    row.value8 = reader->ReadByte();
    row.value9 = reader->ReadUInt16();
    row.value10 = reader->ReadUInt16();
    row.value11 = reader->ReadByte();
}

// One row is 42 bytes: 2 + 4 + 4, three uint16 fields (6), 1, two int32 times (8), 1 + 2, three
// int32 fields (12) and two closing bytes.
System::ArrayOf<ActorRow>* TableParser::LoadDataTable14(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ActorRow>(
        bytes, 42, "The DataTable14 file holds bytes after its last row.",
        [](TableReader* reader, ActorRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ActorRow& row)
{
    row.id = reader->ReadUInt16();
    row.nameText = reader->ReadUInt32();
    row.value3 = reader->ReadUInt32();
    row.param = reader->ReadUInt16();
    row.modelId = reader->ReadUInt16();
    row.scalePercent = reader->ReadUInt16();
    row.size = reader->ReadByte();
    // The file stores time B ahead of time A here, while the dialog times further down come A
    // first. Both pairs have equal widths, so putting them in the same order would swap values
    // without raising any error.
    row.timeBMs = reader->ReadInt32();
    row.timeAMs = reader->ReadInt32();
    row.value10 = reader->ReadByte();
    row.effectId = reader->ReadUInt16();
    row.dialogTimeAMs = reader->ReadInt32();
    row.dialogTimeBMs = reader->ReadInt32();
    row.value14 = reader->ReadInt32();
    row.effectCode = reader->ReadByte();
    row.value16 = reader->ReadByte();
}

// One row is 24 bytes: seven uint16 fields (14) and ten single bytes.
System::ArrayOf<ModelRow>* TableParser::LoadDataTable16(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ModelRow>(
        bytes, 24, "The DataTable16 file holds bytes after its last row.",
        [](TableReader* reader, ModelRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ModelRow& row)
{
    row.id = reader->ReadUInt16();
    row.kind = reader->ReadByte();
    row.variant = reader->ReadByte();
    row.value4 = reader->ReadUInt16();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadByte();
    row.value7 = reader->ReadByte();
    row.value8 = reader->ReadByte();
    row.value9 = reader->ReadByte();
    row.value10 = reader->ReadByte();
    row.value11 = reader->ReadUInt16();
    row.value12 = reader->ReadUInt16();
    // This and the next two reads have the same width, so exchanging them would still load the
    // table but mix up the portrait and sound ids.
    row.portraitIcon = reader->ReadUInt16();
    row.soundId = reader->ReadUInt16();
    row.altSoundId = reader->ReadUInt16();
    row.value16 = reader->ReadByte();
    row.value17 = reader->ReadByte();
}

// One row is 30 bytes: four uint16 fields (8), five 4-byte fields (20) and two single bytes.
System::ArrayOf<ArrivalPointRow>* TableParser::LoadDataTable18(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ArrivalPointRow>(
        bytes, 30, "The DataTable18 file holds bytes after its last row.",
        [](TableReader* reader, ArrivalPointRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ArrivalPointRow& row)
{
    row.id = reader->ReadUInt16();
    row.kind = reader->ReadByte();
    row.mapId = reader->ReadUInt16();
    // The offsets are read as signed, so a point may lie on the negative side: the bytes FF FF FF
    // FF give -1. The angle below is read unsigned.
    row.offsetX = reader->ReadInt32();
    row.offsetZ = reader->ReadInt32();
    row.value6 = reader->ReadUInt16();
    row.value7 = reader->ReadInt32();
    row.value8 = reader->ReadInt32();
    row.angle = reader->ReadUInt32();
    row.value10 = reader->ReadByte();
    row.value11 = reader->ReadUInt16();
}

// One row is 12 bytes: two uint32 fields (8) and four single bytes.
System::ArrayOf<ChapterStageRow>* TableParser::LoadDataTable22(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ChapterStageRow>(
        bytes, 12, "The DataTable22 file holds bytes after its last row.",
        [](TableReader* reader, ChapterStageRow& row) { ReadRow(reader, row); });
}

// Mode, chapter and stage are stored beside the id as separate bytes; nothing here checks that
// they agree with it or that ids are unique.
void TableParser::ReadRow(TableReader* reader, ChapterStageRow& row)
{
    row.id = reader->ReadUInt32();
    row.mode = reader->ReadByte();
    row.chapter = reader->ReadByte();
    row.stage = reader->ReadByte();
    row.titleText = reader->ReadUInt32();
    row.value6 = reader->ReadByte();
}

// One row is 41 bytes: four uint32 fields (16), nine uint16 fields (18) and seven single bytes.
System::ArrayOf<StageRow>* TableParser::LoadDataTable23(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<StageRow>(
        bytes, 41, "The DataTable23 file holds bytes after its last row.",
        [](TableReader* reader, StageRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, StageRow& row)
{
    row.id = reader->ReadUInt32();
    row.nameText = reader->ReadUInt32();
    row.value3 = reader->ReadByte();
    row.stageType = reader->ReadByte();
    row.value5 = reader->ReadByte();
    row.value6 = reader->ReadUInt16();
    row.value7 = reader->ReadUInt16();
    row.rewardPackId = reader->ReadUInt16();
    row.value9 = reader->ReadUInt16();
    row.attemptCounterId = reader->ReadUInt16();
    row.attemptLimit = reader->ReadByte();
    row.value12 = reader->ReadByte();
    row.value13 = reader->ReadByte();
    row.requiredFlag = reader->ReadUInt16();
    row.clearFlag = reader->ReadUInt16();
    // Goals 2 and 3 are stored as flag and text in turn, 2 + 4 bytes each. Reading both flags
    // first and then both texts would cover the same 12 bytes but cut them in the wrong places.
    row.goalFlag2 = reader->ReadUInt16();
    row.goalText2 = reader->ReadUInt32();
    row.goalFlag3 = reader->ReadUInt16();
    row.goalText3 = reader->ReadUInt32();
    row.value20 = reader->ReadByte();
}

// One row is 16 bytes: the uint32 id and six uint16 fields.
System::ArrayOf<ChapterRewardRow>* TableParser::LoadDataTable24(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ChapterRewardRow>(
        bytes, 16, "The DataTable24 file holds bytes after its last row.",
        [](TableReader* reader, ChapterRewardRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ChapterRewardRow& row)
{
    row.id = reader->ReadUInt32();
    // The three reward packs come first as a block, then the three claim flags; they are not
    // interleaved like the goals of StageRow. The number in the field names is what ties a pack to
    // its flag.
    row.rewardPackId1 = reader->ReadUInt16();
    row.rewardPackId2 = reader->ReadUInt16();
    row.rewardPackId3 = reader->ReadUInt16();
    row.claimFlag1 = reader->ReadUInt16();
    row.claimFlag2 = reader->ReadUInt16();
    row.claimFlag3 = reader->ReadUInt16();
}

// One row is 25 bytes: 2 for the id, 4 for value2 and 19 single-byte percentages.
System::ArrayOf<ClassAttributeRow>* TableParser::LoadDataTable26(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<ClassAttributeRow>(
        bytes, 25, "The DataTable26 file holds bytes after its last row.",
        [](TableReader* reader, ClassAttributeRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ClassAttributeRow& row)
{
    row.id = reader->ReadUInt16();
    row.value2 = reader->ReadUInt32();
    // Each percentage is one unsigned byte, so the file can hold 0 to 255 and no negative figure;
    // values above 100 are taken as they are.
    row.percent1 = reader->ReadByte();
    row.percent2 = reader->ReadByte();
    row.percent3 = reader->ReadByte();
    row.percent4 = reader->ReadByte();
    row.percent5 = reader->ReadByte();
    row.percent6 = reader->ReadByte();
    row.percent7 = reader->ReadByte();
    row.percent8 = reader->ReadByte();
    row.percent9 = reader->ReadByte();
    row.percent10 = reader->ReadByte();
    row.percent11 = reader->ReadByte();
    row.percent12 = reader->ReadByte();
    row.percent13 = reader->ReadByte();
    row.percent14 = reader->ReadByte();
    row.percent15 = reader->ReadByte();
    row.percent16 = reader->ReadByte();
    row.percent17 = reader->ReadByte();
    row.percent18 = reader->ReadByte();
    row.percent19 = reader->ReadByte();
}

// One row is 51 bytes: the 2-byte id, four uint32 attributes (16), fifteen uint16 attributes (30),
// two single-byte attributes and the closing kind byte.
System::ArrayOf<AttributeSetRow>* TableParser::LoadDataTable27(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<AttributeSetRow>(
        bytes, 51, "The DataTable27 file holds bytes after its last row.",
        [](TableReader* reader, AttributeSetRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, AttributeSetRow& row)
{
    row.id = reader->ReadUInt16();
    row.attr1 = reader->ReadUInt32();
    row.attr2 = reader->ReadUInt32();
    // The widths don't follow the numbering: attr3 takes 2 bytes between 4-byte neighbours, and
    // attr9 and attr10 take one each. Folding these reads into a loop of one width would misplace
    // the rest of the row.
    row.attr3 = reader->ReadUInt16();
    row.attr4 = reader->ReadUInt32();
    row.attr5 = reader->ReadUInt32();
    row.attr6 = reader->ReadUInt16();
    row.attr7 = reader->ReadUInt16();
    row.attr8 = reader->ReadUInt16();
    row.attr9 = reader->ReadByte();
    row.attr10 = reader->ReadByte();
    row.attr11 = reader->ReadUInt16();
    row.attr12 = reader->ReadUInt16();
    row.attr13 = reader->ReadUInt16();
    row.attr14 = reader->ReadUInt16();
    row.attr15 = reader->ReadUInt16();
    row.attr16 = reader->ReadUInt16();
    row.attr17 = reader->ReadUInt16();
    row.attr18 = reader->ReadUInt16();
    row.attr19 = reader->ReadUInt16();
    row.attr20 = reader->ReadUInt16();
    row.attr21 = reader->ReadUInt16();
    row.kind = reader->ReadByte();
}

// One row is 30 bytes: the 2-byte id and seven uint32 factors (28).
System::ArrayOf<UnitFactorRow>* TableParser::LoadDataTable28(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<UnitFactorRow>(
        bytes, 30, "The DataTable28 file holds bytes after its last row.",
        [](TableReader* reader, UnitFactorRow& row) { ReadRow(reader, row); });
}

// The factors are stored as raw whole numbers; no scaling is applied while reading, so code that
// uses them has to know their unit.
void TableParser::ReadRow(TableReader* reader, UnitFactorRow& row)
{
    row.id = reader->ReadUInt16();
    row.factor1 = reader->ReadUInt32();
    row.factor2 = reader->ReadUInt32();
    row.factor3 = reader->ReadUInt32();
    row.factor4 = reader->ReadUInt32();
    row.factor5 = reader->ReadUInt32();
    row.factor6 = reader->ReadUInt32();
    row.factor7 = reader->ReadUInt32();
}

// One row is 25 bytes: five single bytes (5), six uint16 fields (12) and two uint32 fields (8),
// with no padding between them.
System::ArrayOf<HeroStepRow>* TableParser::LoadDataTable30(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<HeroStepRow>(
        bytes, 25, "The DataTable30 file holds bytes after its last row.",
        [](TableReader* reader, HeroStepRow& row) { ReadRow(reader, row); });
}

// The owner's id is a field of its own, apart from the row's id, so several rows can name one
// owner and differ in step.
void TableParser::ReadRow(TableReader* reader, HeroStepRow& row)
{
    row.id = reader->ReadUInt16();
    row.step = reader->ReadByte();
    row.ownerId = reader->ReadUInt16();
    row.value4 = reader->ReadByte();
    row.stepValue = reader->ReadUInt16();
    row.value6 = reader->ReadUInt16();
    row.value7 = reader->ReadByte();
    row.value8 = reader->ReadByte();
    row.value9 = reader->ReadByte();
    row.value10 = reader->ReadUInt16();
    row.value11 = reader->ReadUInt32();
    row.value12 = reader->ReadUInt32();
    row.value13 = reader->ReadUInt16();
}

// One row is 4 bytes: two single bytes and a uint16.
System::ArrayOf<LoadingScreenRow>* TableParser::LoadDataTable31(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<LoadingScreenRow>(
        bytes, 4, "The DataTable31 file holds bytes after its last row.",
        [](TableReader* reader, LoadingScreenRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, LoadingScreenRow& row)
{
    // The id is a single byte here, unlike the wider ids of the tables above, so the file can tell
    // at most 256 rows apart by id.
    row.id = reader->ReadByte();
    row.pictureNumber = reader->ReadByte();
    row.characterId = reader->ReadUInt16();
}

// One row is 5 bytes: 1 for the kind and 4 for the text base. There is no separate id; kind is the
// leading field.
System::ArrayOf<NameTextBaseRow>* TableParser::LoadDataTable32(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<NameTextBaseRow>(
        bytes, 5, "The DataTable32 file holds bytes after its last row.",
        [](TableReader* reader, NameTextBaseRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, NameTextBaseRow& row)
{
    row.kind = reader->ReadByte();
    row.textBase = reader->ReadUInt32();
}

// One row is 5 bytes: 2 + 1 + 2.
System::ArrayOf<MemberGroupRow>* TableParser::LoadDataTable33(System::ArrayOf<uint8_t>* bytes)
{
    return TableFrame::Load<MemberGroupRow>(
        bytes, 5, "The DataTable33 file holds bytes after its last row.",
        [](TableReader* reader, MemberGroupRow& row) { ReadRow(reader, row); });
}

// Each row links one member to one group, so a group of four members takes four rows, 20 bytes.
// Repeated pairs are kept, as nothing here compares rows.
void TableParser::ReadRow(TableReader* reader, MemberGroupRow& row)
{
    row.id = reader->ReadUInt16();
    row.groupId = reader->ReadByte();
    row.memberId = reader->ReadUInt16();
}
