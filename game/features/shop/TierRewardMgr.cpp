/*
 * Loads one row of reward tiers into a list and answers questions about it by index. Load replaces
 * the list and the current value together, and the getters, FindNextTier and GetCurrentText read
 * that shared state. Indices outside the list give zeroed values instead of failing.
 */
#include "game/features/shop/TierRewardMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/shop/ShopText.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

void TierRewardEntry::RegisterClass(Runtime::ClassBuilder<TierRewardEntry>& builder)
{
    builder.Field("Threshold", &TierRewardEntry::Threshold, Runtime::kFieldPublic);
    builder.Field("Param", &TierRewardEntry::Param, Runtime::kFieldPublic);
    builder.Field("Reward", &TierRewardEntry::Reward, Runtime::kFieldPublic);
}

TierRewardMgr::TierRewardMgr() : Tiers(Runtime::New<System::Collections::Generic::List<TierRewardEntry>>()) {}

void TierRewardMgr::Load(uint16_t rowId, int32_t currentValue, bool show)
{
    DataMgr* data = DataMgr::get_Instance();
    const TemplateLevelRow row = data->GetTemplateLevels(rowId);
    CurrentValue = currentValue;
    Tiers->Clear();
    for (int32_t i = 0; row.levels != nullptr && i < row.levels->GetLength(); ++i)
    {
        const TemplateLevelEntry& entry = row.levels->At(i);
        // Skipped entries leave no gap, so list indices can differ from row indices: thresholds 0,
        // 10, 20 make 10 tier 0.
        if (entry.value1 == 0)
            continue;
        RewardRecord reward{};
        // A tier without a reward record is kept, with an empty reward.
        if (!data->GetRewardRecord(entry.value3, reward))
            reward = RewardRecord{};
        Tiers->Add(TierRewardEntry{static_cast<int32_t>(entry.value1), static_cast<int32_t>(entry.value2), reward});
    }
    // Shown last, so the window finds the list filled.
    if (show && UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

TierRewardEntry TierRewardMgr::GetTier(int32_t i) const
{
    return i >= 0 && i < Tiers->GetCount() ? Tiers->Get(i) : TierRewardEntry{};
}

QuestRewardEntry TierRewardMgr::GetTierItem(int32_t i, int32_t j) const
{
    // A bad i gives a tier whose entries are null, which the next test catches.
    const TierRewardEntry tier = GetTier(i);
    if (tier.Reward.entries == nullptr || j < 0 || j >= tier.Reward.entries->GetLength())
        return QuestRewardEntry{};
    return tier.Reward.entries->At(j);
}

int32_t TierRewardMgr::GetTierCount() const
{
    return Tiers == nullptr ? 0 : Tiers->GetCount();
}

int32_t TierRewardMgr::FindNextTier() const
{
    if (CurrentValue == 0)
        return -1;
    // With thresholds 10, 20, 30 a value of 20 gives 1 and 31 gives -1. The first match is the
    // nearest tier if the row ascends.
    for (int32_t i = 0; i < Tiers->GetCount(); ++i)
        if (Tiers->Get(i).Threshold >= CurrentValue)
            return i;
    return -1;
}

System::String* TierRewardMgr::GetCurrentText() const
{
    // Zero and negative values show the kNoValueText wording instead of a number.
    System::String* count = CurrentValue > 0 ? System::String::NewUtf8(std::to_string(CurrentValue).c_str())
                                             : TextUtil::GetText(kNoValueText);
    return TextUtil::GetText(kCurrentText, ShopText::Args({count}));
}

void TierRewardMgr::RegisterClass(Runtime::ClassBuilder<TierRewardMgr>& builder)
{
    builder.Field("Tiers", &TierRewardMgr::Tiers, Runtime::kFieldPublic);
    builder.Field("CurrentValue", &TierRewardMgr::CurrentValue, Runtime::kFieldPublic);
}
