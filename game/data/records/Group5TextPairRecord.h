// Text records of server messages: Group15TextRecord (46 bytes on the wire), Group5TextEntry
// (40 bytes) and Group5TextPairRecord (a byte and two entries, 81 bytes); their texts are fixed
// texts of 16 characters. Plain values; Init gives empty texts.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct Group15TextRecord
{
    static constexpr int32_t kTextLength = 16;

    uint8_t byteA;
    uint16_t wordA;
    uint16_t wordB;
    uint8_t byteB;
    int32_t intA;
    int32_t intB;
    System::String* text;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<Group15TextRecord>& builder);
};

struct Group5TextEntry
{
    static constexpr int32_t kTextLength = 16;

    int32_t intA;
    int32_t intB;
    System::String* text;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<Group5TextEntry>& builder);
};

struct Group5TextPairRecord
{
    static constexpr int32_t kEntryCount = 2;

    uint8_t byteA;
    System::ArrayOf<Group5TextEntry>* entries;

    // byteA 0, two entries after their Init.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<Group5TextPairRecord>& builder);
};
