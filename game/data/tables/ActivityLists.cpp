/*
 * Sorts the stored activity ids into the windows' tab lists and tests single rows against the
 * player's progress. Build filters each row through PassesEdition and then ListOfCategory; the
 * lists hold ids only, so HasOpenEntry fetches each row again from the DataMgr it is given.
 * Nothing is cached here: counters and flags are read from PlayerProgress on each call.
 */
#include "game/data/tables/ActivityLists.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ActivityRow.h"
#include "game/data/player/PlayerProgress.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

using System::Collections::Generic::List;

System::ArrayOf<List<uint32_t>*>* ActivityLists::Build(const DataMgr& data, int32_t platformId)
{
    auto* lists = System::ArrayOf<List<uint32_t>*>::New(kListCount);
    for (int32_t i = 0; i < kListCount; ++i)
        lists->At(i) = Runtime::New<List<uint32_t>>();
    Runtime::Ref<DataMgr::Dictionary<uint32_t, ActivityRow>> table(data.GetActivityTable());
    const int32_t count = table->GetCount();
    // Probing ids in turn, not enumerating the dictionary, gives the ascending order. An id above
    // the row count is not reached.
    for (int32_t id = 1; id <= count; ++id)
    {
        ActivityRow row{};
        if (!table->TryGetValue(static_cast<uint32_t>(id), row) || !PassesEdition(row.edition, platformId))
            continue;
        // List numbers start at 1 and array indexes at 0: category 6 gives list 4, stored at index
        // 3, while category 8 gives 0 and is dropped.
        const int32_t list = ListOfCategory(row.category);
        if (list != 0)
            lists->At(list - 1)->Add(static_cast<uint32_t>(id));
    }
    return lists;
}

bool ActivityLists::PassesEdition(uint8_t edition, int32_t platformId)
{
    if (edition == 0)
        return true;
    // Tested before the comparison below, so edition 4 fails even for platform id 4.
    if (edition == kNeverEdition)
        return false;
    return edition == platformId;
}

int32_t ActivityLists::ListOfCategory(uint8_t category)
{
    if (category >= 1 && category <= 3)
        return category;
    if (category >= 4 && category <= 7)
        return 4;
    return category == 10 ? 5 : 0;
}

bool ActivityLists::CanRepeat(const ActivityRow& row)
{
    // The limit is exclusive: with useLimit 3, a counter of 2 passes and 3 does not.
    return PlayerProgress::get_Instance()->GetUseCounter(row.counterSlot) < row.useLimit;
}

bool ActivityLists::HasOpenEntry(const DataMgr& data, List<uint32_t>* ids, uint16_t playerLevel)
{
    for (uint32_t id : *Runtime::Ref<List<uint32_t>>(ids))
    {
        const ActivityRow row = data.GetActivity(id);
        if (row.requiredLevel <= playerLevel && CanRepeat(row))
            return true;
    }
    return false;
}

bool ActivityLists::ShowsNewMark(const ActivityRow& row)
{
    PlayerProgress* player = PlayerProgress::get_Instance();
    return player->HasFlag(row.requiredFlagA) && player->HasFlag(row.requiredFlagB) &&
           player->HasFlag(row.requiredFlagC) && !player->HasFlag(row.doneFlag);
}
