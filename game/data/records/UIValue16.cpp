/*
 * Picks single bytes out of the two 64-bit halves and registers both halves.
 */
#include "game/data/records/UIValue16.h"

#include "platform/runtime/ClassBuilder.h"

uint8_t UIValue16::GetByte(int32_t index) const
{
    if (index < 0 || index >= kByteCount)
        return 0;
    const uint64_t half = index < 8 ? low : high;
    // Index 10 selects high and shifts it by 8 * 2 = 16 bits.
    return static_cast<uint8_t>(half >> (8 * (index % 8)));
}

void UIValue16::RegisterClass(Runtime::ClassBuilder<UIValue16>& builder)
{
    builder.Field("low", &UIValue16::low, Runtime::kFieldPublic);
    builder.Field("high", &UIValue16::high, Runtime::kFieldPublic);
}
