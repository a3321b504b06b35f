// IntPairEntry: a pair of int32 values, often a point in thousandths; Init gives the unset pair
// (2147483647, 2147483647). IntPairBoxRecord: two such corners of an area between two values,
// as the server sends them (24 bytes). Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct IntPairEntry
{
    static constexpr int32_t kUnset = 2147483647;

    int32_t first;
    int32_t second;

    void Init(int32_t ignored)
    {
        first = kUnset;
        second = kUnset;
    }

    bool operator==(const IntPairEntry&) const = default;

    static void RegisterClass(Runtime::ClassBuilder<IntPairEntry>& builder);
};

struct IntPairBoxRecord
{
    int32_t intA;
    IntPairEntry pairA;
    IntPairEntry pairB;
    int32_t intB;

    static void RegisterClass(Runtime::ClassBuilder<IntPairBoxRecord>& builder);
};
