// Records one window feature and the game-rule helpers keep in lists: WindowSlotRecord (the
// interface code's 16-byte value and a reference), WindowItemRecord (values and a reference,
// sorted by the window), WindowValueRecord (three values), BytePairRecord (two bytes). Plain
// values.
#pragma once

#include "game/data/records/UIValue16.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct WindowSlotRecord
{
    UIValue16 value;
    System::Object* ref;

    static void RegisterClass(Runtime::ClassBuilder<WindowSlotRecord>& builder);
};

struct WindowItemRecord
{
    int32_t intA;
    int32_t intB;
    uint16_t wordA;
    uint16_t wordB;
    int32_t intC;
    System::Object* ref;

    static void RegisterClass(Runtime::ClassBuilder<WindowItemRecord>& builder);
};

struct WindowValueRecord
{
    int32_t intA;
    int32_t intB;
    int32_t intC;

    bool Equals(const WindowValueRecord& other) const { return intA == other.intA && intB == other.intB && intC == other.intC; }
    int32_t GetHashCode() const { return intA ^ (intB << 1) ^ (intC << 2); }

    static void RegisterClass(Runtime::ClassBuilder<WindowValueRecord>& builder);
};

struct BytePairRecord
{
    uint8_t first;
    uint8_t second;

    void Clear() { *this = BytePairRecord{}; }

    static void RegisterClass(Runtime::ClassBuilder<BytePairRecord>& builder);
};
