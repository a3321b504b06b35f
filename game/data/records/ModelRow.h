// ModelRow: one 3D model of the model table, keyed by id: its kind and variant, the number of
// its portrait sprite and the two sounds played for it (altSoundId in place of soundId half of
// the time when it is non-zero), among values the client passes on. A plain value; a zero row
// (id 0) stands for a missing model.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct ModelRow
{
    uint16_t id;
    uint8_t kind;
    uint8_t variant;
    uint16_t value4;
    uint8_t value5;
    uint8_t value6;
    uint8_t value7;
    uint8_t value8;
    uint8_t value9;
    uint8_t value10;
    uint16_t value11;
    uint16_t value12;
    uint16_t portraitIcon;
    uint16_t soundId;
    uint16_t altSoundId;
    uint8_t value16;
    uint8_t value17;

    void Clear() { *this = ModelRow{}; }

    static void RegisterClass(Runtime::ClassBuilder<ModelRow>& builder);
};
