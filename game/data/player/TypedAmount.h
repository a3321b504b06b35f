// TypedAmount: an amount of one kind (5 bytes on the wire: the kind, then the amount). A plain
// value; a zero record is kind 0, amount 0.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct TypedAmount
{
    uint8_t kind;
    uint32_t amount;

    static void RegisterClass(Runtime::ClassBuilder<TypedAmount>& builder)
    {
        builder.Field("kind", &TypedAmount::kind, Runtime::kFieldPublic);
        builder.Field("amount", &TypedAmount::amount, Runtime::kFieldPublic);
    }
};
