// Test support: one reward row of window 88's first list, as the activity handlers build them
// (at most four rewards, the rest empty slots). Main thread.
#pragma once

#include "game/features/activities/Window88Mgr.h"
#include "platform/runtime/System/String.h"

#include <cstdint>
#include <vector>

inline ActivityWindowRow MakeWindow88Row(uint8_t order, const char* title, const char* second, const char* third, uint8_t state,
                                         const std::vector<RewardEntry>& rewards = {})
{
    ActivityWindowRow row{};
    row.order = order;
    row.title = System::String::NewUtf8(title);
    row.secondText = System::String::NewUtf8(second);
    row.thirdText = System::String::NewUtf8(third);
    row.state = state;
    for (size_t k = 0; k < rewards.size() && k < static_cast<size_t>(ActivityWindowRow::kRewardCount); ++k)
        row.rewards[k] = rewards[k];
    return row;
}
