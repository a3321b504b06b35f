// ProfileStateEntry: one of the player's profile states as the server sends it and the client
// sends it back (50 bytes on the wire): its id, two words, four attribute bonuses, its state
// (255 when unset) and 23 bytes among values carried for the windows. A plain value; Init
// allocates the arrays.
#pragma once

#include "game/data/tables/ItemRow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ProfileStateEntry
{
    static constexpr int32_t kWordCount = 2;
    static constexpr int32_t kEntryCount = 4;
    static constexpr int32_t kByteCount = 23;
    static constexpr int32_t kWireSize = 50;

    uint16_t id;
    uint8_t byteA;
    uint8_t byteB;
    System::ArrayOf<uint16_t>* words;
    System::ArrayOf<AttributeBonusEntry>* entries;
    uint8_t state;
    uint8_t byteC;
    int32_t value;
    uint8_t byteD;
    System::ArrayOf<uint8_t>* bytes;

    // Every number 0 but state 255; words 2, entries 4 and bytes 23 zeroed elements.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<ProfileStateEntry>& builder);
};
