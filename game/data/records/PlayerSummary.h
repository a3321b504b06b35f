// PlayerSummary: one player as the server lists other players (86 bytes on the wire, fields in
// declaration order; the two texts are fixed texts of 16 characters). A plain value; Clear gives
// the cleared record (numbers 0, texts empty).
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

struct PlayerSummary
{
    static constexpr int32_t kNameLength = 16;
    static constexpr int32_t kText2Length = 16;
    static constexpr int32_t kWireSize = 86;

    int32_t id;
    System::String* name;
    uint8_t byte1;
    uint16_t value1;
    uint16_t value2;
    uint16_t value3;
    uint8_t byte2;
    uint8_t byte3;
    System::String* text2;
    uint32_t value4;
    uint8_t byte4;
    uint8_t byte5;
    bool flag;
    uint16_t value5;

    void Clear();

    static void RegisterClass(Runtime::ClassBuilder<PlayerSummary>& builder);
};
