/*
 * Fills the derived parts of a reward slot. SetDuration keeps the seconds and builds their
 * caption; SetReward resolves a reward row through RewardListMgr and, from the row's first item,
 * sets the item id, the amount text and the display entry together.
 */
#include "game/features/gifts/RewardSlot.h"

#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

void RewardSlot::SetDuration(int32_t seconds)
{
    duration = seconds;
    // Integer division drops the odd seconds: 150 seconds read as 2 minutes, 59 as 0.
    durationText = System::String::Concat(TextUtil::GetText(kDurationText),
                                          System::String::NewUtf8(std::to_string(seconds / 60).c_str()));
}

void RewardSlot::SetReward(uint16_t rowId)
{
    // Row id and reward are stored before the test, so after a missing or empty row GetReward
    // answers null or an empty array while the item, amount text and entry still belong to the
    // earlier reward. Test GetReward's length before relying on them, as TimedGiftMgr does.
    rewardRowId = rowId;
    reward = RewardListMgr::GetRewardRowItems(rowId);
    if (reward == nullptr || reward->GetLength() == 0)
        return;
    const ItemAmount first = reward->At(0);
    // Replaces the item id the slot was constructed with.
    SetItem(first.itemId);
    amountText = System::String::NewUtf8(std::to_string(first.amount).c_str());
    // Zeroed first, so an item without a record still gives FromItem defined values.
    ItemRow row{};
    DataMgr::get_Instance()->TryGetItem(first.itemId, row);
    Item = ItemEntry::FromItem(row, static_cast<int32_t>(first.amount));
}

void RewardSlot::RegisterClass(Runtime::ClassBuilder<RewardSlot>& builder)
{
    builder.Field("readyTime", &RewardSlot::readyTime, Runtime::kFieldPublic);
    builder.Field("required", &RewardSlot::required, Runtime::kFieldPublic);
    builder.Field("dailyMax", &RewardSlot::dailyMax, Runtime::kFieldPublic);
    builder.Field("dailyCount", &RewardSlot::dailyCount, Runtime::kFieldPublic);
    builder.Field("state", &RewardSlot::state, Runtime::kFieldPublic);
    builder.Field("claimed", &RewardSlot::claimed, Runtime::kFieldPublic);
    builder.Field("name", &RewardSlot::name, Runtime::kFieldPublic);
    builder.Field("flagId", &RewardSlot::flagId, Runtime::kFieldPublic);
    builder.Field("finalFlagId", &RewardSlot::finalFlagId, Runtime::kFieldPublic);
    builder.Field("index", &RewardSlot::index, Runtime::kFieldPublic);
    builder.Field("current", &RewardSlot::current, Runtime::kFieldPublic);
    builder.Field("active", &RewardSlot::active, Runtime::kFieldPublic);
    builder.Field("counting", &RewardSlot::counting, Runtime::kFieldPublic);
    builder.Field("requested", &RewardSlot::requested, Runtime::kFieldPublic);
    builder.Field("values", &RewardSlot::values, Runtime::kFieldPublic);
    builder.Field("Item", &RewardSlot::Item, Runtime::kFieldPublic);
    // From here on the fields are private and are registered without the public flag.
    builder.Field("item", &RewardSlot::item);
    builder.Field("duration", &RewardSlot::duration);
    builder.Field("durationText", &RewardSlot::durationText);
    builder.Field("rewardRowId", &RewardSlot::rewardRowId);
    builder.Field("reward", &RewardSlot::reward);
    builder.Field("amountText", &RewardSlot::amountText);
    builder.Field("remaining", &RewardSlot::remaining);
    builder.Field("elapsed", &RewardSlot::elapsed);
}
