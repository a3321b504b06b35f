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

    static void RegisterClass(Runtime::ClassBuilder<PlayerLevelRow>& builder)
    {
        builder.Field("level", &PlayerLevelRow::level, Runtime::kFieldPublic);
        builder.Field("value2", &PlayerLevelRow::value2, Runtime::kFieldPublic);
        builder.Field("value3", &PlayerLevelRow::value3, Runtime::kFieldPublic);
        builder.Field("value4", &PlayerLevelRow::value4, Runtime::kFieldPublic);
        builder.Field("value5", &PlayerLevelRow::value5, Runtime::kFieldPublic);
        builder.Field("pairs", &PlayerLevelRow::pairs, Runtime::kFieldPublic);
        builder.Field("unlockId", &PlayerLevelRow::unlockId, Runtime::kFieldPublic);
    }
};
