// System::MidpointRounding: how Math::Round treats a value exactly halfway between two
// results (ToEven: banker's rounding, the default; AwayFromZero). Values as in managed code.
#pragma once

#include <cstdint>

namespace System
{
enum class MidpointRounding : int32_t
{
    ToEven = 0,
    AwayFromZero = 1,
};
} // namespace System
