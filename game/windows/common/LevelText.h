// LevelText: the display texts of a level number n (1 the first level). Name: text 26000 + n for
// n below 16, else text 36214 + n; the empty text for n = 0. Label: text 26014 + 2n for n below
// 16, else text 36209 + n. Static; main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

class LevelText
{
public:
    static constexpr int32_t kLowLevels = 16;
    static constexpr uint32_t kLowNameText = 26000;
    static constexpr uint32_t kHighNameText = 36214;
    static constexpr uint32_t kLowLabelText = 26014;
    static constexpr uint32_t kHighLabelText = 36209;

    static uint32_t NameTextId(int32_t level);
    static uint32_t LabelTextId(int32_t level);
    static System::String* Name(int32_t level);
    static System::String* Label(int32_t level);
};
