// Records of the message-group-10 feature, filled value by value by its handler: the info,
// detail (with a fixed motto of 50 characters), member, name, link and value records; fixed
// names are 16 characters. The reference fields hold what the feature attaches. Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace System
{
// A forward declaration is enough here, since the records hold texts only by pointer.
class String;
}

// There is no Init and no member initialiser: a local declared without braces starts with
// indeterminate numbers and pointers, while Group10InfoRecord{} starts with zeros and null names,
// which are not empty texts.
struct Group10InfoRecord
{
    static constexpr int32_t kNameLength = 16;

    uint16_t wordA;
    System::String* nameA;
    int32_t intA;
    uint8_t byteA;
    int32_t intB;
    int32_t intC;
    System::String* nameB;
    uint16_t wordB;
    uint8_t byteB;
    bool flag;

    static void RegisterClass(Runtime::ClassBuilder<Group10InfoRecord>& builder);
};

// Copying this record copies pointers, so both copies share the same name, motto and attached
// objects; the numbers are independent.
struct Group10DetailRecord
{
    static constexpr int32_t kNameLength = 16;
    // Counted in characters, like kNameLength, and not in bytes.
    static constexpr int32_t kMottoLength = 50;

    uint16_t wordA;
    int32_t intA;
    System::String* name;
    uint8_t byteA;
    uint8_t byteB;
    uint8_t byteC;
    uint32_t valueA;
    uint32_t valueB;
    System::String* motto;
    uint8_t byteD;
    uint8_t byteE;
    uint8_t byteF;
    uint8_t byteG;
    uint32_t valueC;
    uint8_t byteH;
    uint8_t byteI;
    uint8_t byteJ;
    uint8_t byteK;
    uint8_t byteL;
    uint8_t byteM;
    uint8_t byteN;
    uint8_t byteO;
    System::Object* refA;
    System::Object* refB;
    System::Object* refC;

    static void RegisterClass(Runtime::ClassBuilder<Group10DetailRecord>& builder);
};

// The time is held by value inside the record, whereas the name and the two references are
// pointers that may be null.
struct Group10MemberRecord
{
    static constexpr int32_t kNameLength = 16;

    uint8_t byteA;
    uint32_t valueA;
    System::String* name;
    uint8_t byteB;
    uint16_t wordA;
    uint8_t byteC;
    uint32_t valueB;
    uint32_t valueC;
    uint32_t valueD;
    uint32_t valueE;
    bool flag;
    System::DateTime time;
    uint16_t wordB;
    uint8_t byteD;
    System::Object* refA;
    System::Object* refB;

    static void RegisterClass(Runtime::ClassBuilder<Group10MemberRecord>& builder);
};

struct Group10NameRecord
{
    static constexpr int32_t kNameLength = 16;

    uint32_t id;
    System::String* nameA;
    uint16_t wordA;
    uint8_t byteA;
    System::String* nameB;

    static void RegisterClass(Runtime::ClassBuilder<Group10NameRecord>& builder);
};

// A copy has its own time but refers to the same object through ref.
struct Group10LinkRecord
{
    System::DateTime time;
    System::Object* ref;

    static void RegisterClass(Runtime::ClassBuilder<Group10LinkRecord>& builder);
};

// Holds numbers only, so a copy shares nothing with its source.
struct Group10ValueRecord
{
    uint16_t wordA;
    uint8_t byteA;
    uint32_t value;

    static void RegisterClass(Runtime::ClassBuilder<Group10ValueRecord>& builder);
};
