// ItemEntryListMgr: a list of item entries (an int key, an item id and an amount), a plain
// singleton; the feature that shows the entries sets them and the item entry cells read them by
// index. GetEntry gives a zeroed entry outside the list. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ItemListEntry
{
    int32_t key;
    uint16_t itemId;
    int32_t amount;

    static void RegisterClass(Runtime::ClassBuilder<ItemListEntry>& builder);
};

class ItemEntryListMgr final : public Singleton<ItemEntryListMgr>
{
public:
    ItemEntryListMgr() {}

    // Null empties the list.
    void SetEntries(System::ArrayOf<ItemListEntry>* value) { entries = value; }
    int32_t GetCount() const { return entries != nullptr ? entries->GetLength() : 0; }
    ItemListEntry GetEntry(int32_t index) const
    {
        return index >= 0 && index < GetCount() ? entries->Data()[index] : ItemListEntry{};
    }

    static void RegisterClass(Runtime::ClassBuilder<ItemEntryListMgr>& builder);

private:
    System::ArrayOf<ItemListEntry>* entries = nullptr;
};
