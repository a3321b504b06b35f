// BattlePlayerEntry: one player of the server's player list (5/35): the side byte, the player's
// id, the name (padding removed) and the bytes of the player's unit entries, 80 bytes each (slot
// + 1 at 0, 0 and 255 marking no unit; the hero entry block at 8). A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct BattlePlayerEntry
{
    static constexpr int32_t kUnitEntryBytes = 80;
    static constexpr int32_t kUnitBlockAt = 8;

    uint8_t side;
    uint32_t playerId;
    System::String* name;
    System::ArrayOf<uint8_t>* units;

    int32_t GetUnitCount() const { return units == nullptr ? 0 : units->GetLength() / kUnitEntryBytes; }

    static void RegisterClass(Runtime::ClassBuilder<BattlePlayerEntry>& builder)
    {
        builder.Field("side", &BattlePlayerEntry::side);
        builder.Field("playerId", &BattlePlayerEntry::playerId);
        builder.Field("name", &BattlePlayerEntry::name);
        builder.Field("units", &BattlePlayerEntry::units);
    }
};
