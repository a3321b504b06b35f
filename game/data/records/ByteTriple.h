// ByteTriple, ByteShortPair, ByteIntPair, ByteDoublePair and ByteDoublePairB: small value pairs
// built from their values, kept in lists by feature code. Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

// Holds small fixed groups of numbers that start with a byte, followed by one or two more of
// varying width. Each type can be default-constructed or made from its values, and registers its
// fields through its own RegisterClass; none of them refers to another.
struct ByteTriple
{
    uint8_t first;
    uint8_t second;
    uint8_t third;

    // A local declared without an initialiser leaves the three bytes unset, while ByteTriple{}
    // zeroes them.
    ByteTriple() = default;
    ByteTriple(uint8_t first, uint8_t second, uint8_t third) : first(first), second(second), third(third) {}

    static void RegisterClass(Runtime::ClassBuilder<ByteTriple>& builder);
};

struct ByteShortPair
{
    uint8_t first;
    uint16_t second;

    ByteShortPair() = default;
    // first is narrowed to 8 bits at the call: 300 arrives as 44 (300 - 256).
    ByteShortPair(uint8_t first, uint16_t second) : first(first), second(second) {}

    static void RegisterClass(Runtime::ClassBuilder<ByteShortPair>& builder);
};

struct ByteIntPair
{
    uint8_t first;
    int32_t second;

    ByteIntPair() = default;
    ByteIntPair(uint8_t first, int32_t second) : first(first), second(second) {}

    static void RegisterClass(Runtime::ClassBuilder<ByteIntPair>& builder);
};

struct ByteDoublePair
{
    uint8_t first;
    double second;

    ByteDoublePair() = default;
    ByteDoublePair(uint8_t first, double second) : first(first), second(second) {}

    static void RegisterClass(Runtime::ClassBuilder<ByteDoublePair>& builder);
};

// Identical members to ByteDoublePair but a distinct type, so neither converts to the other.
struct ByteDoublePairB
{
    uint8_t first;
    double second;

    ByteDoublePairB() = default;
    ByteDoublePairB(uint8_t first, double second) : first(first), second(second) {}

    static void RegisterClass(Runtime::ClassBuilder<ByteDoublePairB>& builder);
};
