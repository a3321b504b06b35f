// The list records of the (8, 53) server message: ListEntryInfo (id, ListEntryDetail, a point in
// time as an OLE Automation date, a text without a fixed length) and the view ListEntryView the
// window manager builds from each (its sequence number, the record, a display text of at most
// 16 characters, a switch). Plain values; Init runs the nested records' Init, sets texts empty
// and allocates the detail's three values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct ListEntryDetail
{
    static constexpr int32_t kValueCount = 3;

    uint8_t kind;
    uint32_t value2;
    uint32_t value3;
    System::ArrayOf<uint32_t>* values;

    // Numbers 0, values three zeros.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<ListEntryDetail>& builder);
};

struct ListEntryInfo
{
    uint32_t id;
    ListEntryDetail detail;
    double value3;
    System::String* text;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<ListEntryInfo>& builder);
};

struct ListEntryView
{
    static constexpr int32_t kTextLength = 16;

    uint32_t value1;
    ListEntryInfo info;
    System::String* text;
    bool flag;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<ListEntryView>& builder);
};
