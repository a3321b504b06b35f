/*
 * Turns the bytes of a table file into an array of rows. Each loader hands the shared frame code
 * its smallest row size, its error message and a callback, and the callback passes the reader to
 * the ReadRow overload for that row type. The reader's position is the only state the reads share,
 * so they must follow the file's field order.
 */
#include "game/data/TableParser.h"

#include "game/data/internal/TableFrameLoad.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/TextTable.h"
#include "game/data/internal/TableReader.h"

System::ArrayOf<TextTable>* TableParser::LoadTextTable(System::ArrayOf<uint8_t>* bytes)
{
    // A row is at least its id and its text's byte count.
    return TableFrame::Load<TextTable>(bytes, 6, "The text table holds bytes after its last row.",
                                       [](TableReader* reader, TextTable& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, TextTable& row)
{
    row.id = reader->ReadUInt32();
    row.text = TableFrame::ReadText(reader);
}

System::ArrayOf<ForbiddenWordRow>* TableParser::LoadDataTable41(System::ArrayOf<uint8_t>* bytes)
{
    // A row is at least its id, its word's byte count and its exemption byte.
    return TableFrame::Load<ForbiddenWordRow>(
        bytes, 5, "The forbidden-word table holds bytes after its last row.",
        [](TableReader* reader, ForbiddenWordRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, ForbiddenWordRow& row)
{
    row.id = reader->ReadUInt16();
    row.word = TableFrame::ReadText(reader);
    row.chatExempt = reader->ReadByte();
}

System::ArrayOf<PlayerLevelRow>* TableParser::LoadDataTable67(System::ArrayOf<uint8_t>* bytes)
{
    // With three pairs the sum is 2 + 12 + 1 + 6 + 1 = 22 bytes. Taking the pair bytes from
    // kPairCount keeps it in step with the loop in ReadRow.
    return TableFrame::Load<PlayerLevelRow>(
        bytes, 2 + 3 * 4 + 1 + 2 * PlayerLevelRow::kPairCount + 1, "The player level table holds bytes after its last row.",
        [](TableReader* reader, PlayerLevelRow& row) { ReadRow(reader, row); });
}

void TableParser::ReadRow(TableReader* reader, PlayerLevelRow& row)
{
    row.level = reader->ReadUInt16();
    row.value2 = reader->ReadUInt32();
    row.value3 = reader->ReadUInt32();
    row.value4 = reader->ReadUInt32();
    row.value5 = reader->ReadByte();
    // Each row gets its own pair array, made before the loop fills its entries in place; looping
    // by value would fill copies.
    row.pairs = System::ArrayOf<LevelPairEntry>::New(PlayerLevelRow::kPairCount);
    for (LevelPairEntry& pair : *row.pairs)
        ReadRow(reader, pair);
    row.unlockId = reader->ReadByte();
}

void TableParser::ReadRow(TableReader* reader, LevelPairEntry& row)
{
    row.first = reader->ReadByte();
    row.second = reader->ReadByte();
}
