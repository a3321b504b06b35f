// DataTable32: one row of the enumeration text table: a kind (a small enumeration, the key)
// and the text id of the first of that kind's texts; its further texts follow at the next
// text ids. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct DataTable32
{
    uint8_t kind;
    uint32_t firstTextId;

    static void RegisterClass(Runtime::ClassBuilder<DataTable32>& builder)
    {
        builder.Field("kind", &DataTable32::kind, Runtime::kFieldPublic);
        builder.Field("firstTextId", &DataTable32::firstTextId, Runtime::kFieldPublic);
    }
};
