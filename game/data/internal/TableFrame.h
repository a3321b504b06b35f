// The frame every table loader shares: row count, rows, length check. Used by the loaders of
// TableParser only.
#pragma once

#include "game/data/internal/TableReader.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

namespace TableFrame
{
// Reads the row count and checks it against the bytes left, each row taking at least
// minRowBytes: OverflowException for a negative count, EndOfStreamException for too few bytes.
int32_t ReadRowCount(TableReader& reader, int32_t minRowBytes);
// Raises TableFormatError with the message when bytes remain.
void CheckAtEnd(const TableReader& reader, const char* message);
// A text field: uint16 byte count, the bytes (fewer at the end), UTF-16LE units unchecked.
System::String* ReadText(TableReader* reader);

// Runs a whole load: the frame around readRow(&reader, rows[i]) for every row
// (ArgumentNullException for null bytes).
template <class Row, class ReadRow>
System::ArrayOf<Row>* Load(System::ArrayOf<uint8_t>* bytes, int32_t minRowBytes, const char* message, ReadRow readRow);
} // namespace TableFrame
