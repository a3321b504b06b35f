// The group-5 subtypes the battle harnesses dispatch, in the order their selector bytes pick them
// (selector mod the count), and the selector of a subtype for the corpus writers (0 when absent).
#pragma once

#include <cstdint>

inline constexpr uint8_t kGroup5Subtypes[] = {1,  2,  3,  4,  5,  6,   10,  20,  21,  22,  23, 24,
                                              30, 35, 36, 100, 200, 201, 210, 212, 31, 32, 34, 211, 33, 52, 12, 51};

inline uint8_t Group5Selector(uint8_t subtype)
{
    for (uint8_t i = 0; i < sizeof kGroup5Subtypes; ++i)
        if (kGroup5Subtypes[i] == subtype)
            return i;
    return 0;
}
