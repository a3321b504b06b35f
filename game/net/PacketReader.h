// PacketReader: a cursor over received or written bytes. position is the next byte to read,
// length the number of valid bytes counted from the start of data (reading stops there); data
// may be longer than length. A plain value, copied freely; the PacketCodec readers take it by
// reference and advance position.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct PacketReader
{
    int32_t position;
    int32_t length;
    System::ArrayOf<uint8_t>* data;

    int32_t Remaining() const { return length - position; }

    static void RegisterClass(Runtime::ClassBuilder<PacketReader>& builder)
    {
        builder.Field("position", &PacketReader::position, Runtime::kFieldPublic);
        builder.Field("length", &PacketReader::length, Runtime::kFieldPublic);
        builder.Field("data", &PacketReader::data, Runtime::kFieldPublic);
    }
};
