// Records of the message-group-7 feature: Group7SlotRecord (one slot of its list: an id, the
// slot position, -1 after Init, a fixed name of 16 characters, a note, values and a local time)
// and Group7EntryRecord (an entry with its count, 1 after Init). Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace System
{
class String;
}

struct Group7SlotRecord
{
    static constexpr int32_t kNameLength = 16;

    uint32_t id;
    int32_t slot;
    System::String* name;
    uint16_t wordA;
    System::String* note;
    int32_t intA;
    uint16_t wordB;
    uint16_t wordC;
    int32_t intB;
    uint8_t byteA;
    uint8_t byteB;
    int32_t intC;
    System::DateTime time;

    // slot -1, empty texts, every other field 0 and the default date.
    void Init(int32_t ignored);
    // Every field zero or null (slot 0, null texts, the default date): the record of a position
    // outside the list.
    static Group7SlotRecord Empty() { return Group7SlotRecord{}; }

    static void RegisterClass(Runtime::ClassBuilder<Group7SlotRecord>& builder);
};

struct Group7EntryRecord
{
    int32_t intA;
    System::String* name;
    uint16_t wordA;
    uint8_t byteA;
    uint16_t count;
    uint16_t wordB;
    uint8_t byteB;
    uint8_t byteC;
    uint8_t byteD;

    // count 1, name empty, every other field 0.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<Group7EntryRecord>& builder);
};
