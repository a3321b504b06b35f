// BattleAttrEntry: a fighting unit's attribute block as the server sends it (52 bytes on the
// wire, fields in declaration order), and the small value blocks of the battle code beside it:
// BattleTripleEntry (three bytes, also a message record), BattleBaseValues (5 int32),
// BattleValueBlock (25 int32) and BattleIntPairEntry. Plain values; the numbered fields are
// carried for the battle code, which gives them their meaning.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct BattleTripleEntry
{
    uint8_t valueA;
    uint8_t valueB;
    uint8_t valueC;

    static void RegisterClass(Runtime::ClassBuilder<BattleTripleEntry>& builder);
};

struct BattleAttrEntry
{
    static constexpr int32_t kWireSize = 52;

    int32_t attr1;
    int32_t attr2;
    int32_t attr3;
    int32_t attr4;
    int32_t attr5;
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
    uint8_t attr22;
    uint8_t attr23;

    static void RegisterClass(Runtime::ClassBuilder<BattleAttrEntry>& builder);
};

struct BattleBaseValues
{
    int32_t base1;
    int32_t base2;
    int32_t base3;
    int32_t base4;
    int32_t base5;

    static void RegisterClass(Runtime::ClassBuilder<BattleBaseValues>& builder);
};

struct BattleValueBlock
{
    int32_t value1;
    int32_t value2;
    int32_t value3;
    int32_t value4;
    int32_t value5;
    int32_t value6;
    int32_t value7;
    int32_t value8;
    int32_t value9;
    int32_t value10;
    int32_t value11;
    int32_t value12;
    int32_t value13;
    int32_t value14;
    int32_t value15;
    int32_t value16;
    int32_t value17;
    int32_t value18;
    int32_t value19;
    int32_t value20;
    int32_t value21;
    int32_t value22;
    int32_t value23;
    int32_t value24;
    int32_t value25;

    static void RegisterClass(Runtime::ClassBuilder<BattleValueBlock>& builder);
};

struct BattleIntPairEntry
{
    int32_t first;
    int32_t second;

    void Clear() { *this = BattleIntPairEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<BattleIntPairEntry>& builder);
};
