// SlotGroupEntry: one of the player's slot groups as the client sends it: a value (-1 when
// unset) and its per-slot byte pairs (SlotBytePair, both bytes 255 when unset). The pairs array
// is sized by GameConst::SlotPairCount and carries no registered length, so the record codec
// writes only the value. SlotMarkEntry: a slot's mark as the server sends it. Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct SlotBytePair
{
    static constexpr uint8_t kUnset = 255;

    uint8_t byteA;
    uint8_t byteB;

    // Both bytes 255.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<SlotBytePair>& builder);
};

struct SlotMarkEntry
{
    uint16_t word;
    uint8_t byteA;
    uint8_t byteB;

    // word 0, byteA 0, byteB 255.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<SlotMarkEntry>& builder);
};

struct SlotGroupEntry
{
    int32_t value;
    System::ArrayOf<SlotBytePair>* pairs;

    // value -1; pairs a new array of GameConst::SlotPairCount entries, each (255, 255).
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<SlotGroupEntry>& builder);
};
