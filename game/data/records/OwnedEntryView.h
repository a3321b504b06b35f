// OwnedEntryView: the values a window shows for one owned entry (44 numbered fields). A plain
// value; Clear keeps int2.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct OwnedEntryView
{
    uint16_t word1;
    uint16_t word2;
    uint16_t word3;
    uint16_t word4;
    uint16_t word5;
    int32_t int1;
    int32_t int2;
    uint16_t word6;
    int32_t int3;
    int32_t int4;
    uint16_t word7;
    uint16_t word8;
    uint16_t word9;
    uint8_t byte1;
    uint8_t byte2;
    uint16_t word10;
    uint16_t word11;
    uint16_t word12;
    uint16_t word13;
    uint16_t word14;
    uint16_t word15;
    uint16_t word16;
    uint16_t word17;
    uint16_t word18;
    uint16_t word19;
    uint16_t word20;
    uint16_t word21;
    uint16_t word22;
    uint16_t word23;
    uint16_t word24;
    uint16_t word25;
    uint16_t word26;
    uint16_t word27;
    uint16_t word28;
    uint16_t word29;
    uint16_t word30;
    uint16_t word31;
    uint16_t word32;
    uint16_t word33;
    int32_t int5;
    uint16_t word34;
    uint16_t word35;
    uint16_t word36;
    uint16_t word37;

    // Every field 0 except int2, which keeps its value.
    void Clear();

    static void RegisterClass(Runtime::ClassBuilder<OwnedEntryView>& builder);
};
