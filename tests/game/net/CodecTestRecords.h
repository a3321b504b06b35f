// Record types of the codec tests: one field of every record kind (an enumeration, a fixed
// text of 4, an array of 5, a nested record, an array of 2 nested records, a date-time, a
// constant that is skipped), and a record whose text field carries a foreign first attribute.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

enum class CodecTestKind : uint8_t
{
    None = 0,
    Seven = 7,
};

struct CodecInnerRecord
{
    uint16_t id;
    uint8_t level;

    static void RegisterClass(Runtime::ClassBuilder<CodecInnerRecord>& builder);
};

struct CodecTestRecord
{
    static const int32_t kVersion;

    bool flag;
    int8_t sbyte;
    uint8_t byte;
    int16_t i16;
    uint16_t u16;
    int32_t i32;
    uint32_t u32;
    uint64_t u64;
    float single;
    double real;
    CodecTestKind kind;
    System::String* name;
    System::ArrayOf<int32_t>* values;
    CodecInnerRecord inner;
    System::ArrayOf<CodecInnerRecord>* inners;
    System::DateTime when;

    // Bytes on the wire.
    static constexpr int32_t kWireSize = 1 + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 4 + 8 + 1 + 8 + 20 + 3 + 6 + 8;

    static void RegisterClass(Runtime::ClassBuilder<CodecTestRecord>& builder);
};

struct CodecBadRecord
{
    System::String* name;

    static void RegisterClass(Runtime::ClassBuilder<CodecBadRecord>& builder);
};

void RegisterCodecTestRecords();
