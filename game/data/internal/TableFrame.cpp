#include "game/data/internal/TableFrame.h"

#include "game/data/TableFormatError.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/IO/BinaryReader.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/IO/Stream.h"
#include "platform/runtime/System/String.h"

namespace TableFrame
{
System::IO::BinaryReader* Open(System::ArrayOf<uint8_t>* bytes)
{
    auto* stream = Runtime::New<System::IO::MemoryStream>(bytes, false);
    return Runtime::New<System::IO::BinaryReader>(stream);
}

int32_t ReadRowCount(System::IO::BinaryReader* reader, int32_t minRowBytes)
{
    const int32_t count = reader->ReadInt32();
    if (count < 0)
        Runtime::ThrowOverflow("Arithmetic operation resulted in an overflow.");
    System::IO::Stream* stream = reader->GetBaseStream();
    const int64_t left = stream->GetLength() - stream->GetPosition();
    // A count the data cannot hold fails as reading its first missing row would, before the
    // row array is made: four bytes must not ask for gigabytes.
    if (static_cast<int64_t>(count) * minRowBytes > left)
        Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>(
            System::String::NewUtf8("Unable to read beyond the end of the stream.")));
    return count;
}

void CheckAtEnd(System::IO::BinaryReader* reader, const char* message)
{
    System::IO::Stream* stream = reader->GetBaseStream();
    if (stream->GetPosition() != stream->GetLength())
        Runtime::Throw(Runtime::New<TableFormatError>(System::String::NewUtf8(message)));
}

System::String* ReadText(System::IO::BinaryReader* reader)
{
    const uint16_t byteCount = reader->ReadUInt16();
    if (byteCount == 0)
        return System::String::GetEmpty();
    // The loaders' readers always read a memory stream over the file's bytes (Open), so the
    // text is taken from its buffer in place, as a block read would: fewer bytes at the end.
    auto* stream = static_cast<System::IO::MemoryStream*>(reader->GetBaseStream());
    const int64_t position = stream->GetPosition();
    const int64_t left = stream->GetLength() - position;
    const int32_t taken = static_cast<int32_t>(left < byteCount ? (left < 0 ? 0 : left) : byteCount);
    stream->SetPosition(position + taken);
    const int32_t units = taken / 2;
    if (units == 0)
        return System::String::GetEmpty();
    System::String* text = System::String::NewUninitialized(units);
    char16_t* out = text->GetCharsForInit();
    const uint8_t* in = stream->GetBuffer()->Data() + position;
    for (int32_t i = 0; i < units; ++i)
        out[i] = static_cast<char16_t>(in[2 * i] | (in[2 * i + 1] << 8));
    return text;
}
} // namespace TableFrame
