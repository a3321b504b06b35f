// The meta flags the settings managers (time, quality) give the fields they store; the type
// trees built from those fields keep them.
#pragma once

#include <cstdint>

namespace Nuvra
{
constexpr uint32_t kSettingsMetaFlags = 2048;
} // namespace Nuvra
