// LinkRow: one row of the activity link table: its key and its array of LinkItem elements
// (LinkItem: a 32-bit requirement value, a 32-bit caption text id, a 16-bit table id, 0 for no
// element, and the 16-bit player flag set once the element is claimed). A zeroed row (key 0,
// items null) stands for a missing one. Plain values; Init allocates the items.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct LinkItem
{
    uint32_t value;
    uint32_t captionText;
    uint16_t tableId;
    uint16_t flagId;

    static void RegisterClass(Runtime::ClassBuilder<LinkItem>& builder);
};

struct LinkRow
{
    static constexpr int32_t kItemCount = 10;

    uint16_t key;
    System::ArrayOf<LinkItem>* items;

    void Init(int32_t ignored);
    // The number of elements (0 without an array).
    int32_t GetItemCount() const { return items == nullptr ? 0 : items->GetLength(); }

    static void RegisterClass(Runtime::ClassBuilder<LinkRow>& builder);
};
