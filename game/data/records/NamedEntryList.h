// NamedEntryList: a named list of named five-value entries (NamedValuesEntry), kept by feature
// code. Plain values holding references; Init gives an empty name and a new empty list.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct NamedValuesEntry
{
    System::String* name;
    int32_t value1;
    int32_t value2;
    int32_t value3;
    int32_t value4;
    int32_t value5;

    // name empty, the values 0.
    void Init(int32_t ignored);
    // Field by field, the name by value.
    bool Equals(const NamedValuesEntry& other) const;

    static void RegisterClass(Runtime::ClassBuilder<NamedValuesEntry>& builder);
};

struct NamedEntryList
{
    System::String* name;
    System::Collections::Generic::List<NamedValuesEntry>* entries;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<NamedEntryList>& builder);
};
