// The message-group-15 feature's records that the record codec reads field by field:
// Group15TimedRecord (three 8-byte values and a 16-byte stamp, 40 bytes on the wire) and
// Group15StateRecord (a 32-bit value, two bytes, a word and a 16-byte stamp, 24 bytes). The
// stamps are the interface code's 16-byte value; what the values mean is the feature's. Plain
// values.
#pragma once

#include "game/data/records/UIValue16.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct Group15TimedRecord
{
    static constexpr int32_t kWireSize = 40;

    uint64_t refA;
    uint64_t refB;
    uint64_t refC;
    UIValue16 stamp;

    static void RegisterClass(Runtime::ClassBuilder<Group15TimedRecord>& builder);
};

struct Group15StateRecord
{
    static constexpr int32_t kWireSize = 24;

    int32_t intA;
    uint8_t byteA;
    uint8_t byteB;
    uint16_t wordA;
    UIValue16 stamp;

    static void RegisterClass(Runtime::ClassBuilder<Group15StateRecord>& builder);
};
