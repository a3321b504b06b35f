/*
 * Turns an item id, a reward or a ready record into a shown tip. The paths that start from an id
 * look up the item row first, and a failed lookup returns false before a window is touched. Making
 * a record is kept apart from showing it, so a caller can build one with TryMakeTipEntry and pass
 * it to ShowTipEntry later. ShowItemTip alone looks at the row's type, to choose between the
 * reward dialog and the tip manager.
 */
#include "game/features/bag/ItemTipUtil.h"

#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/rewards/RewardListMgr.h"

#include <algorithm>
#include <limits>

namespace
{
// Id 0 and a table that is not there both count as an item not found, so callers need a single
// check. The row is to be read only after true.
bool TryGetItemRow(uint16_t id, ItemRow& row)
{
    DataMgr* data = DataMgr::get_Instance();
    return id != 0 && data->GetItemTable() != nullptr && data->TryGetItem(id, row);
}

void Show(TableEntryRecord* entry, ItemTipMode mode)
{
    ItemTipMgr* tips = ItemTipMgr::get_Instance();
    // The record goes in first, because Show takes only the mode.
    tips->set_Record(entry);
    tips->Show(mode);
}
} // namespace

bool ItemTipUtil::TryMakeTipEntry(uint16_t id, int64_t amount, TableEntryRecord*& entry)
{
    // Cleared before the lookup, so that a failure does not leave the caller's old pointer in
    // place.
    entry = nullptr;
    ItemRow row{};
    if (!TryGetItemRow(id, row))
        return false;
    // The record's count is 32-bit: a larger holding shows as the largest count.
    const int64_t count = std::clamp<int64_t>(amount, 0, std::numeric_limits<int32_t>::max());
    // After the clamp the narrowing cast loses nothing: 3000000000 arrives as 2147483647, and -5
    // as 0.
    entry = TableEntryRecord::FromRow(id, static_cast<int32_t>(count));
    return true;
}

bool ItemTipUtil::TryMakeTipEntryFromReward(const ItemAmount& reward, TableEntryRecord*& entry)
{
    return TryMakeTipEntry(reward.itemId, reward.amount, entry);
}

void ItemTipUtil::ShowTipEntry(TableEntryRecord* entry)
{
    Show(entry, ItemTipMode::Normal);
}

bool ItemTipUtil::ShowRewardTip(const ItemAmount& reward)
{
    TableEntryRecord* entry = nullptr;
    if (!TryMakeTipEntryFromReward(reward, entry))
        return false;
    ShowTipEntry(entry);
    return true;
}

bool ItemTipUtil::ShowItemTip(uint16_t id)
{
    ItemRow row{};
    if (!TryGetItemRow(id, row))
        return false;
    if (row.type == kRewardListType)
    {
        // Absent or empty references give list 0, which the next check refuses along with a list
        // that has no rows. Both return before the dialog is changed.
        const uint16_t list = row.refs != nullptr && row.refs->GetLength() > 0 ? row.refs->At(0).itemId : 0;
        if (list == 0 || RewardListMgr::GetRewardRowItems(list) == nullptr)
            return false;
        ItemDialogMgr* dialog = ItemDialogMgr::get_Instance();
        dialog->SetItemsFromTable(list);
        System::String* title = TextUtil::GetText(row.nameText != 0 ? row.nameText : kRewardListTitle);
        dialog->ShowWindow89(title, TextUtil::GetText(row.descriptionText), TextUtil::GetEmptyText(), nullptr, nullptr);
        return true;
    }
    // Resources are asked for by type, other items by id: type 49 still reads the resource amount,
    // type 50 is counted in the bag.
    const int64_t amount = row.type < kResourceTypeBound ? static_cast<int64_t>(GameUtil::GetResourceAmount(row.type))
                                                            : BagMgr::get_Instance()->CountOfId(id);
    TableEntryRecord* entry = nullptr;
    if (!TryMakeTipEntry(id, amount, entry))
        return false;
    // Calls the helper directly, since ShowTipEntry is fixed to the normal mode.
    Show(entry, row.type == kContainedType ? ItemTipMode::Contained : ItemTipMode::Normal);
    return true;
}
