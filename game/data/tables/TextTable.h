// TextTable: one row of the text table file: a text id (the key; 0 is never stored) and the
// display text as read, placeholders and markup included. A plain value, copied by value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

struct TextTable
{
    uint32_t id;
    System::String* text;

    // id 0, text empty.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<TextTable>& builder)
    {
        builder.Field("id", &TextTable::id, Runtime::kFieldPublic);
        builder.Field("text", &TextTable::text, Runtime::kFieldPublic);
    }
};
