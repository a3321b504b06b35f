/*
 * Reads reward rows by index and registers the row and manager fields with the runtime.
 */
#include "game/features/common/BundleRewardMgr.h"

#include "platform/runtime/ClassBuilder.h"

BundleRewardEntry BundleRewardMgr::GetRow(int32_t index) const
{
    // GetCount is 0 for a null array, so this test also guards the read: with three rows, 0 to 2
    // are read and -1 gives the zeroed row.
    if (index >= 0 && index < GetCount())
        return rows->Data()[index];
    return BundleRewardEntry{};
}

void BundleRewardEntry::RegisterClass(Runtime::ClassBuilder<BundleRewardEntry>& builder)
{
    builder.Field("value", &BundleRewardEntry::value, Runtime::kFieldPublic);
    builder.Field("titleText", &BundleRewardEntry::titleText, Runtime::kFieldPublic);
    builder.Field("bundleFlag", &BundleRewardEntry::bundleFlag, Runtime::kFieldPublic);
    builder.Field("bundle", &BundleRewardEntry::bundle, Runtime::kFieldPublic);
}

void BundleRewardMgr::RegisterClass(Runtime::ClassBuilder<BundleRewardMgr>& builder)
{
    builder.Field("rows", &BundleRewardMgr::rows);
    builder.Field("currentIndex", &BundleRewardMgr::currentIndex);
}
