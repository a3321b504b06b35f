// LevelText: the display texts of a level number n (1 the first level), the tier texts of
// GameUtil: Name is GetTierText2 (text 26000 + n below 16, else 36214 + n; the empty text for
// n = 0), Label the text of GetTierText3Id (text 26014 + 2n below 16, else 36209 + n), except
// that level 0's label is text 26014 here. Static; main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

class LevelText
{
public:
    // Level 0's label (the tier texts answer the empty text for it).
    static constexpr uint32_t kLevelZeroLabelText = 26014;

    static uint32_t NameTextId(int32_t level);
    static uint32_t LabelTextId(int32_t level);
    static System::String* Name(int32_t level);
    static System::String* Label(int32_t level);
};
