// StateEntryInfo: the record of the (15, 102) server message (id, six values, six WordByteTriple
// entries, a name of at most 16 characters). Init allocates five entries, one fewer than the
// fixed length: a record read from a message holds six, since the read replaces the array with
// one of the fixed length. StateEntryView pairs a record with the byte the feature adds (the
// payload of a game event list). Plain values.
#pragma once

#include "game/data/records/WordByteTriple.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct StateEntryInfo
{
    static constexpr int32_t kEntryCount = 6;
    static constexpr int32_t kInitEntryCount = 5;
    static constexpr int32_t kNameLength = 16;

    uint32_t id;
    uint16_t value2;
    uint16_t value3;
    uint16_t value4;
    uint8_t value5;
    uint32_t value6;
    uint32_t value7;
    System::ArrayOf<WordByteTriple>* entries;
    System::String* name;

    // Numbers 0, five zeroed entries, the name empty.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<StateEntryInfo>& builder);
};

struct StateEntryView
{
    StateEntryInfo info;
    uint8_t value2;

    static void RegisterClass(Runtime::ClassBuilder<StateEntryView>& builder);
};
