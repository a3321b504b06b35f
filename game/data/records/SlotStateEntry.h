// SlotStateEntry: the record of the (8, 3) server message (a kind byte and four values), also
// listed by feature windows with SlotValueEntry (a value and a word). SlotStateList (thirty
// entries), SlotValueList (five entries) and TextHolderInfo (a text of at most 16 characters)
// are declared with them. Plain values; Init zeroes the numbers, empties the texts and allocates
// the lists with their full counts.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct SlotStateEntry
{
    uint8_t kind;
    uint32_t value2;
    uint16_t value3;
    uint16_t value4;
    uint8_t value5;

    void Init(int32_t ignored) { *this = SlotStateEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<SlotStateEntry>& builder);
};

struct SlotValueEntry
{
    uint32_t value1;
    uint16_t value2;

    void Init(int32_t ignored) { *this = SlotValueEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<SlotValueEntry>& builder);
};

struct TextHolderInfo
{
    static constexpr int32_t kTextLength = 16;

    System::String* text;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<TextHolderInfo>& builder);
};

struct SlotStateList
{
    static constexpr int32_t kEntryCount = 30;

    System::ArrayOf<SlotStateEntry>* entries;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<SlotStateList>& builder);
};

struct SlotValueList
{
    static constexpr int32_t kEntryCount = 5;

    System::ArrayOf<SlotValueEntry>* entries;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<SlotValueList>& builder);
};
