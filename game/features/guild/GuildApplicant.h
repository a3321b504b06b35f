// GuildApplicant: one player who applied to join the player's guild (71 bytes on the wire: the
// id, the name as a fixed text of 16 characters, two values and a second fixed text of 16). A
// plain value.
// Block 3 of the game's features.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

struct GuildApplicant
{
    static constexpr int32_t kNameLength = 16;
    static constexpr int32_t kText2Length = 16;

    uint32_t id;
    System::String* name;
    uint16_t value1;
    uint8_t value2;
    System::String* text2;

    static void RegisterClass(Runtime::ClassBuilder<GuildApplicant>& builder);
};
