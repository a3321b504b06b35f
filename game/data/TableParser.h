// TableParser: the loaders of the game's table files, one per table: the whole file content in,
// the array of its rows in file order out. A table file is an int32 row count and that many
// rows of the table's fixed layout, little-endian, nothing after the last row; a text field is
// a uint16 byte count and that many bytes of UTF-16LE, taken unchecked (an odd last byte is
// dropped, fewer bytes at the end of the data give a shorter text).
//
// A loader never returns part of a table. It raises the class library's error and returns
// nothing: ArgumentNullException for no bytes, OverflowException for a negative row count,
// EndOfStreamException when the data ends inside a number field or holds fewer bytes than the
// rows it declares need (checked before the row array is made), TableFormatError when bytes
// remain after the last row. Static and stateless; reentrant on the main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ForbiddenWordRow;
struct PlayerLevelRow;
struct TextTable;

namespace System::IO
{
class BinaryReader;
}

class TableParser
{
public:
    static System::ArrayOf<TextTable>* LoadTextTable(System::ArrayOf<uint8_t>* bytes);

    static void ReadRow(System::IO::BinaryReader* reader, TextTable& row);

    // Rows: uint16 id, text word, uint8 chat exemption.
    static System::ArrayOf<ForbiddenWordRow>* LoadForbiddenWordRows(System::ArrayOf<uint8_t>* bytes);
    static void ReadRow(System::IO::BinaryReader* reader, ForbiddenWordRow& row);

    // Rows: uint16 level, three uint32 figures, uint8, three byte pairs, uint8 unlock id.
    static System::ArrayOf<PlayerLevelRow>* LoadPlayerLevelRows(System::ArrayOf<uint8_t>* bytes);
    static void ReadRow(System::IO::BinaryReader* reader, PlayerLevelRow& row);
};
