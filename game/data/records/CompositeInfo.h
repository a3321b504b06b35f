// Message records: CompositeInfo (the (8, 1), (9, 4) and (9, 9) messages: id, a profile state,
// two values and a point in time as an OLE Automation date), IdArrayInfo (the (2, 13) message:
// id, a kind and three values) and QuadValueInfo (the (2, 31) and (2, 32) messages: two words,
// two values). Plain values; Init zeroes the numbers, runs the nested record's Init and
// allocates the arrays with their full counts.
#pragma once

#include "game/data/records/ProfileStateEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct CompositeInfo
{
    uint32_t id;
    ProfileStateEntry data;
    uint32_t value3;
    uint32_t value4;
    double value5;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<CompositeInfo>& builder);
};

struct IdArrayInfo
{
    static constexpr int32_t kValueCount = 3;

    uint32_t id;
    uint8_t kind;
    System::ArrayOf<uint32_t>* values;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<IdArrayInfo>& builder);
};

struct QuadValueInfo
{
    uint16_t value1;
    uint16_t value2;
    uint32_t value3;
    uint32_t value4;

    void Init(int32_t ignored) { *this = QuadValueInfo{}; }

    static void RegisterClass(Runtime::ClassBuilder<QuadValueInfo>& builder);
};
