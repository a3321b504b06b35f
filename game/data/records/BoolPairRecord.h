// Small values that type one generic class of the game: ShortPairByteRecord (two 16-bit halves
// and a byte), ShortByteRecord (a word and a byte), BoolPairRecord (two flags) and
// OpaqueValueRecord (the interface code's 16-byte value, whose meaning the world presentation
// gives). Plain values.
#pragma once

#include "game/data/records/ShortPairRecord.h"
#include "game/data/records/UIValue16.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct ShortPairByteRecord
{
    ShortPairRecord pair;
    uint8_t byteA;

    static void RegisterClass(Runtime::ClassBuilder<ShortPairByteRecord>& builder);
};

struct ShortByteRecord
{
    uint16_t word;
    uint8_t byteA;

    static void RegisterClass(Runtime::ClassBuilder<ShortByteRecord>& builder);
};

struct BoolPairRecord
{
    bool first;
    bool second;

    BoolPairRecord() = default;
    BoolPairRecord(bool first, bool second) : first(first), second(second) {}

    static void RegisterClass(Runtime::ClassBuilder<BoolPairRecord>& builder);
};

struct OpaqueValueRecord
{
    UIValue16 value;

    static void RegisterClass(Runtime::ClassBuilder<OpaqueValueRecord>& builder);
};
