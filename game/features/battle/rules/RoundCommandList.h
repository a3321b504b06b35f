// RoundCommand: the player's command of one unit in one round (the commanding unit's side and
// slot, the target's side and slot, 255 and 255 without target, and the skill id).
// RoundCommandList: the commands of one round. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct RoundCommand
{
    uint8_t side = 255;
    uint8_t slot = 255;
    uint8_t targetSide = 255;
    uint8_t targetSlot = 255;
    uint16_t skillId = 0;

    bool operator==(const RoundCommand&) const = default;
    bool Equals(const RoundCommand& other) const { return *this == other; }
};

class RoundCommandList final : public System::Object
{
public:
    RoundCommandList();

    uint8_t round = 0;
    System::Collections::Generic::List<RoundCommand>* commands = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RoundCommandList>& builder) {}
};
