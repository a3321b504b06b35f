// IsRefIdInRange: whether a value lies in the range of ids that table rows refer to by number
// among other arguments (20001 to 1,000,000 inclusive). Pure; any thread.
#pragma once

#include <cstdint>

constexpr uint32_t kRefIdFirst = 20001;
constexpr uint32_t kRefIdLast = 1000000;

constexpr bool IsRefIdInRange(uint32_t value)
{
    return value >= kRefIdFirst && value <= kRefIdLast;
}
