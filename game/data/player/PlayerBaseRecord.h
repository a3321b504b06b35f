// PlayerBaseRecord: the player's own base data in the login reply (229 bytes on the wire, fields
// in declaration order; name is a fixed text of 16 characters, text2 one of 64). A plain value;
// Clear gives the cleared record (numbers 0, texts empty).
#pragma once

#include "game/data/player/TypedAmount.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

struct PlayerBaseRecord
{
    static constexpr int32_t kNameLength = 16;
    static constexpr int32_t kText2Length = 64;
    static constexpr int32_t kWireSize = 229;

    int32_t id;
    System::String* name;
    uint8_t byte1;
    uint8_t byte2;
    uint32_t value1;
    uint32_t value2;
    uint32_t value3;
    uint32_t value4;
    TypedAmount amount;
    uint32_t value5;
    uint8_t byte3;
    uint32_t value6;
    uint32_t value7;
    uint32_t value8;
    uint32_t value9;
    uint16_t value10;
    uint8_t byte4;
    uint32_t value11;
    uint32_t value12;
    uint32_t value13;
    uint32_t value14;
    uint16_t value15;
    System::String* text2;

    void Clear();

    static void RegisterClass(Runtime::ClassBuilder<PlayerBaseRecord>& builder);
};
