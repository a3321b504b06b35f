/*
 * Keeps two lists of item indices, each created on first use: the occupied rows in ascending
 * order, and the rows marked new in the order of marking. Rebuild refills the first list and
 * leaves the marks alone; after that, UpdateRow and RemoveRow change one key at a time.
 */
#include "game/features/inventory/RowIndexMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace
{
using IntList = System::Collections::Generic::List<int32_t>;

// Takes the pointer by reference, so the new list is stored in the caller's member and found there
// next time.
IntList* Ensure(IntList*& list)
{
    if (list == nullptr)
        list = Runtime::New<IntList>();
    return list;
}

int32_t Find(IntList* list, int32_t key)
{
    // A list not yet created counts as empty, so lookups work before the first Rebuild or MarkNew.
    if (list == nullptr)
        return -1;
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if ((*list)[i] == key)
            return i;
    return -1;
}
} // namespace

void RowIndexMgr::Rebuild(int32_t)
{
    Ensure(keys)->Clear();
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t index = 0; index < player->GetItemRowCount(); ++index)
        if (player->GetItemRowAt(index).id != 0)
            keys->Add(index);
}

void RowIndexMgr::MarkNew(uint16_t key)
{
    if (Find(newKeys, key) < 0)
        Ensure(newKeys)->Add(key);
}

bool RowIndexMgr::IsNew(uint16_t key) const
{
    return Find(newKeys, key) >= 0;
}

void RowIndexMgr::UpdateRow(const PlayerRowRecord& row, uint16_t key)
{
    if (row.id == 0)
    {
        RemoveRow(key);
        return;
    }
    if (Find(keys, key) >= 0)
        return;
    IntList* list = Ensure(keys);
    int32_t at = 0;
    // Stops at the first larger key, which keeps the order: 5 put into 2, 4, 9 goes in at index 2.
    while (at < list->GetCount() && (*list)[at] < key)
        ++at;
    list->Insert(at, key);
}

void RowIndexMgr::RemoveRow(uint16_t key)
{
    const int32_t at = Find(keys, key);
    if (at >= 0)
        keys->RemoveAt(at);
    // The mark goes with the row, so a later item under the same key does not start out as new.
    const int32_t atNew = Find(newKeys, key);
    if (atNew >= 0)
        newKeys->RemoveAt(atNew);
}

int32_t RowIndexMgr::CountRows() const
{
    return keys == nullptr ? 0 : keys->GetCount();
}

bool RowIndexMgr::Contains(uint16_t key) const
{
    return Find(keys, key) >= 0;
}

void RowIndexMgr::RegisterClass(Runtime::ClassBuilder<RowIndexMgr>& builder)
{
    builder.Field("built", &RowIndexMgr::built);
    builder.Field("refreshes", &RowIndexMgr::refreshes);
    builder.Field("keys", &RowIndexMgr::keys);
    builder.Field("newKeys", &RowIndexMgr::newKeys);
}

void RegisterInventoryClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<RowIndexMgr, System::Object>(game, "", "RowIndexMgr");
}
