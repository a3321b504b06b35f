/*
 * Both entry points differ only in the label they give one shared helper, which frees the block
 * before it clears the slot.
 */
#include "engine/core/Allocator/FreeOwnedPointer.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"

namespace
{
void FreeSlot(void** slot, MemLabel label)
{
    if (slot == nullptr || *slot == nullptr)
        return;
    FreeMemory(*slot, label);
    *slot = nullptr;
}
} // namespace

void FreeOwnedPointer(void** slot)
{
    FreeSlot(slot, kMemTempAlloc);
}

void FreeOwnedUtilityPointer(void** slot)
{
    FreeSlot(slot, kMemUtility);
}
