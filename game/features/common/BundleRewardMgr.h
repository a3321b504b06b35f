// BundleRewardMgr: the rows of a bundle reward list, a plain singleton: per row a value, a title
// text id (formatted with the value), a bundle flag and the bundle (its item amounts; null when
// the row has none), and the current row index (-1 while no row is current). The feature that
// offers the bundles sets the rows and the current index; the reward rows (BundleRewardRow) read
// them. Built so far: the rows and the current index. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct BundleRewardEntry
{
    int32_t value;
    uint32_t titleText;
    uint8_t bundleFlag;
    System::ArrayOf<ItemAmount>* bundle;

    static void RegisterClass(Runtime::ClassBuilder<BundleRewardEntry>& builder);
};

class BundleRewardMgr final : public Singleton<BundleRewardMgr>
{
public:
    BundleRewardMgr() {}

    // Null empties the list; the current index is kept.
    void SetRows(System::ArrayOf<BundleRewardEntry>* value) { rows = value; }
    int32_t GetCount() const { return rows != nullptr ? rows->GetLength() : 0; }
    // The row of the index; a zeroed row (flag 0, no bundle) outside the list.
    BundleRewardEntry GetRow(int32_t index) const;
    int32_t GetCurrentIndex() const { return currentIndex; }
    void SetCurrentIndex(int32_t index) { currentIndex = index; }

    static void RegisterClass(Runtime::ClassBuilder<BundleRewardMgr>& builder);

private:
    System::ArrayOf<BundleRewardEntry>* rows = nullptr;
    int32_t currentIndex = -1;
};
