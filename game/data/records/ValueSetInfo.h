// The two records of the (8, 11) server message and their window views: ValueSetInfo (a kind,
// two values, a point in time as an OLE Automation date, a ListEntryDetail and four key/value
// pairs) and NamedValueSetInfo (id, a value, a point in time, a name of at most 16 and a text of
// at most 50 characters, four pairs). KeyValueEntry is also the record of the (15, 25) message.
// Plain values; Init runs the nested records' Init, sets texts empty and allocates the pairs.
#pragma once

#include "game/data/records/ListEntryInfo.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct KeyValueEntry
{
    uint16_t key;
    uint32_t value;

    void Init(int32_t ignored) { *this = KeyValueEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<KeyValueEntry>& builder);
};

struct ValueSetInfo
{
    static constexpr int32_t kPairCount = 4;

    uint8_t kind;
    uint32_t value2;
    uint32_t value3;
    double value4;
    ListEntryDetail detail;
    System::ArrayOf<KeyValueEntry>* pairs;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<ValueSetInfo>& builder);
};

struct ValueSetView
{
    uint32_t value1;
    ValueSetInfo info;
    bool flag;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<ValueSetView>& builder);
};

struct NamedValueSetInfo
{
    static constexpr int32_t kPairCount = 4;
    static constexpr int32_t kNameLength = 16;
    static constexpr int32_t kTextLength = 50;

    uint32_t id;
    uint32_t value2;
    double value3;
    System::String* name;
    System::String* text;
    System::ArrayOf<KeyValueEntry>* pairs;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<NamedValueSetInfo>& builder);
};

struct NamedValueSetView
{
    uint32_t value1;
    NamedValueSetInfo info;
    bool flag;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<NamedValueSetView>& builder);
};
