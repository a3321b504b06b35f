// RewardEntry: one reward as reward messages and reward tables list what the player receives: a
// reward kind and an amount (read unsigned from messages). A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct RewardEntry
{
    uint16_t kind;
    uint32_t amount;

    bool operator==(const RewardEntry&) const = default;
    bool Equals(const RewardEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<RewardEntry>& builder);
};
