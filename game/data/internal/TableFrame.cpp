#include "game/data/internal/TableFrame.h"

#include "game/data/TableFormatError.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/String.h"

TableReader::TableReader(System::ArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    m_Data = bytes->Data();
    m_Length = bytes->GetLength();
}

void TableReader::ThrowEndOfStream()
{
    Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>(
        System::String::NewUtf8("Unable to read beyond the end of the stream.")));
}

namespace TableFrame
{
int32_t ReadRowCount(TableReader& reader, int32_t minRowBytes)
{
    const int32_t count = reader.ReadInt32();
    if (count < 0)
        Runtime::ThrowOverflow("Arithmetic operation resulted in an overflow.");
    // A count the data cannot hold fails as reading its first missing row would, before the
    // row array is made: four bytes must not ask for gigabytes.
    if (static_cast<int64_t>(count) * minRowBytes > reader.GetLeft())
        TableReader::ThrowEndOfStream();
    return count;
}

void CheckAtEnd(const TableReader& reader, const char* message)
{
    if (reader.GetLeft() != 0)
        Runtime::Throw(Runtime::New<TableFormatError>(System::String::NewUtf8(message)));
}

System::String* ReadText(TableReader* reader)
{
    const uint16_t byteCount = reader->ReadUInt16();
    if (byteCount == 0)
        return System::String::GetEmpty();
    // As a block read would: fewer bytes at the end.
    const int32_t left = reader->GetLeft();
    const int32_t taken = left < byteCount ? left : byteCount;
    const uint8_t* in = reader->GetCursor();
    reader->Skip(taken);
    const int32_t units = taken / 2;
    if (units == 0)
        return System::String::GetEmpty();
    System::String* text = System::String::NewUninitialized(units);
    char16_t* out = text->GetCharsForInit();
    for (int32_t i = 0; i < units; ++i)
        out[i] = static_cast<char16_t>(in[2 * i] | (in[2 * i + 1] << 8));
    return text;
}
} // namespace TableFrame
