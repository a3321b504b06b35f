// WordQuadGroup: an id, six bytes, a word and three word quads (WordQuadEntry) among two more
// bytes. Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct WordQuadEntry
{
    uint16_t word1;
    uint16_t word2;
    uint16_t word3;
    uint16_t word4;

    void Clear() { *this = WordQuadEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<WordQuadEntry>& builder);
};

struct WordQuadGroup
{
    static constexpr int32_t kQuadCount = 3;

    uint16_t id;
    uint8_t byte1;
    uint8_t byte2;
    uint8_t byte3;
    uint8_t byte4;
    uint8_t byte5;
    uint8_t byte6;
    uint16_t wordA;
    System::ArrayOf<WordQuadEntry>* quads;
    uint8_t byteA;
    uint8_t byteB;

    static void RegisterClass(Runtime::ClassBuilder<WordQuadGroup>& builder);
};
