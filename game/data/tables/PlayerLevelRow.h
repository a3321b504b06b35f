// PlayerLevelRow: one row of the player level table, keyed by the level. The three 32-bit
// figures after the level are the level's stat figures (first, second, third); the byte pairs
// and the unlock entry announced at the level (0: none) follow. A plain value; pairs holds
// exactly kPairCount entries in a read row.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct LevelPairEntry
{
    uint8_t first;
    uint8_t second;

    static void RegisterClass(Runtime::ClassBuilder<LevelPairEntry>& builder)
    {
        builder.Field("first", &LevelPairEntry::first, Runtime::kFieldPublic);
        builder.Field("second", &LevelPairEntry::second, Runtime::kFieldPublic);
    }
};

struct PlayerLevelRow
{
    static constexpr int32_t kPairCount = 3;

    uint16_t level;
    uint32_t value2;
    uint32_t value3;
    uint32_t value4;
    uint8_t value5;
    System::ArrayOf<LevelPairEntry>* pairs;
    uint8_t unlockId;

    // value2, value3, value4 (zeros included).
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const PlayerLevelRow&) const = default;
    bool Equals(const PlayerLevelRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<PlayerLevelRow>& builder);
};
