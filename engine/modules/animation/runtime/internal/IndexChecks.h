// Index checks the constant readers share: a stored index is either the "none" marker −1 or a
// position inside its array.
#pragma once

#include <cstdint>

namespace quorvin
{
namespace internal
{
inline bool IndexFits(int32_t index, uint32_t count)
{
    return index == -1 || (index >= 0 && uint32_t(index) < count);
}
} // namespace internal
} // namespace quorvin
