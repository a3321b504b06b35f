// AttributeSetRow: one attribute set of the unit tables (21 attributes and a kind). A plain
// value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct AttributeSetRow
{
    uint16_t id;
    uint32_t attr1;
    uint32_t attr2;
    uint16_t attr3;
    uint32_t attr4;
    uint32_t attr5;
    uint16_t attr6;
    uint16_t attr7;
    uint16_t attr8;
    uint8_t attr9;
    uint8_t attr10;
    uint16_t attr11;
    uint16_t attr12;
    uint16_t attr13;
    uint16_t attr14;
    uint16_t attr15;
    uint16_t attr16;
    uint16_t attr17;
    uint16_t attr18;
    uint16_t attr19;
    uint16_t attr20;
    uint16_t attr21;
    uint8_t kind;

    void Clear() { *this = AttributeSetRow{}; }

    static void RegisterClass(Runtime::ClassBuilder<AttributeSetRow>& builder);
};
