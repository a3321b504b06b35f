// ComboMemberEntry: a member kind and id, an entry of combination lists. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct ComboMemberEntry
{
    uint8_t kind;
    uint16_t memberId;

    static void RegisterClass(Runtime::ClassBuilder<ComboMemberEntry>& builder);
};
