// DetailTextInfo: the record of the (8, 12) server message: id, a name of at most 16
// characters, three values, three texts declared with a fixed length of 32 (the handler reads
// them as counted texts, so the length is not applied), a switch and a double. A plain value;
// Init zeroes the numbers and empties the texts.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

struct DetailTextInfo
{
    static constexpr int32_t kNameLength = 16;
    static constexpr int32_t kTextLength = 32;

    uint32_t id;
    System::String* name;
    uint16_t value3;
    uint8_t value4;
    uint16_t value5;
    System::String* text1;
    System::String* text2;
    System::String* text3;
    bool flag;
    double value10;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<DetailTextInfo>& builder);
};
