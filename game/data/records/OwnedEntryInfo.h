// OwnedEntryInfo: one entry the player owns as the server sends it (98 bytes on the wire):
// its key values, attribute block, ten slot values and six flags among values carried for the
// windows. OwnedEntryStats has the same shape with wider value blocks in place of the first two
// fields; WordPairEntry is a pair of 16-bit values. Plain values; Init allocates the arrays.
#pragma once

#include "game/data/records/AttributeFiveEntry.h"
#include "game/data/records/BattleAttrEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct OwnedEntryInfo
{
    static constexpr int32_t kSlotCount = 10;
    static constexpr int32_t kFlagCount = 6;
    static constexpr int32_t kWireSize = 98;

    AttributeFiveEntry key;
    BattleAttrEntry attrs;
    uint8_t byteA;
    int32_t valueA;
    System::ArrayOf<uint16_t>* slots;
    uint8_t byteB;
    int32_t valueB;
    System::ArrayOf<bool>* flags;

    // Every number 0, slots 10 zeros, flags 6 x false.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<OwnedEntryInfo>& builder);
};

struct OwnedEntryStats
{
    static constexpr int32_t kSlotCount = 10;
    static constexpr int32_t kFlagCount = 6;

    BattleBaseValues base;
    BattleValueBlock values;
    uint8_t byteA;
    int32_t valueA;
    System::ArrayOf<uint16_t>* slots;
    uint8_t byteB;
    int32_t valueB;
    System::ArrayOf<bool>* flags;

    // Every number 0, slots 10 zeros, flags 6 x false.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<OwnedEntryStats>& builder);
};

struct WordPairEntry
{
    uint16_t wordA;
    uint16_t wordB;

    static void RegisterClass(Runtime::ClassBuilder<WordPairEntry>& builder);
};
