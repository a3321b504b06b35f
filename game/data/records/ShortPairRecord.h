// ShortPairRecord and ShortIntRecord: small value pairs as the server sends them (4 and 6
// bytes); ShortPairEntry: a pair the data manager's rule code keeps in lists; FlagBlockRecord: a
// block of ten flags. Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ShortPairRecord
{
    uint16_t first;
    uint16_t second;

    void Clear() { *this = ShortPairRecord{}; }

    static void RegisterClass(Runtime::ClassBuilder<ShortPairRecord>& builder);
};

struct ShortIntRecord
{
    uint16_t key;
    int32_t value;

    void Clear() { *this = ShortIntRecord{}; }

    static void RegisterClass(Runtime::ClassBuilder<ShortIntRecord>& builder);
};

struct ShortPairEntry
{
    uint16_t first;
    uint16_t second;

    bool Equals(const ShortPairEntry& other) const { return first == other.first && second == other.second; }
    bool operator==(const ShortPairEntry& other) const { return Equals(other); }
    int32_t GetHashCode() const { return (first << 16) | second; }

    static void RegisterClass(Runtime::ClassBuilder<ShortPairEntry>& builder);
};

struct FlagBlockRecord
{
    static constexpr int32_t kFlagCount = 10;

    System::ArrayOf<bool>* flags;

    // 10 false flags.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<FlagBlockRecord>& builder);
};
