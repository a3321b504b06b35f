// LinkedEntryInfo: a list item of feature windows: a key, a value, a switch (the windows store
// the negation of their own argument) and two object references. NumberBytesEntry: a number and
// two bytes. Plain values without operations; their users fill the fields.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class Object;
}

struct LinkedEntryInfo
{
    uint16_t value1;
    uint16_t value2;
    bool flag;
    System::Object* object1;
    System::Object* object2;

    static void RegisterClass(Runtime::ClassBuilder<LinkedEntryInfo>& builder);
};

struct NumberBytesEntry
{
    uint32_t value1;
    uint8_t value2;
    uint8_t value3;

    static void RegisterClass(Runtime::ClassBuilder<NumberBytesEntry>& builder);
};
