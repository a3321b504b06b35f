// The frame every table loader shares: row count, rows, length check, disposal. Used by the
// loaders of TableParser only.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::IO
{
class BinaryReader;
class MemoryStream;
}

namespace TableFrame
{
// Opens a reader over the bytes (ArgumentNullException for null).
System::IO::BinaryReader* Open(System::ArrayOf<uint8_t>* bytes);
// Reads the row count and checks it against the bytes left, each row taking at least
// minRowBytes: OverflowException for a negative count, EndOfStreamException for too few bytes.
int32_t ReadRowCount(System::IO::BinaryReader* reader, int32_t minRowBytes);
// Raises TableFormatError with the message when bytes remain.
void CheckAtEnd(System::IO::BinaryReader* reader, const char* message);
// A text field: uint16 byte count, the bytes (fewer at the end), UTF-16LE units unchecked.
System::String* ReadText(System::IO::BinaryReader* reader);

// Runs a whole load: the frame around readRow(reader, rows[i]) for every row; the reader and
// its stream are closed on every exit.
template <class Row, class ReadRow>
System::ArrayOf<Row>* Load(System::ArrayOf<uint8_t>* bytes, int32_t minRowBytes, const char* message, ReadRow readRow);
} // namespace TableFrame
