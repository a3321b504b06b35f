/*
 * Builds the tier list from a link table, picks the page of tiers to show, and keeps per-tier
 * values and keyed counters. GetTierPageFor rebuilds the list itself, then chooses a page from the
 * points, the tier count and the claim flags, and stores it. A TierEntry holds fixed data from the
 * table but asks the managers for its progress and claim state at each call, so those follow later
 * changes without a rebuild.
 */
#include "game/windows/tasks/TaskMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/LinkRow.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/windows/tasks/TaskEntry.h"
#include "game/windows/tasks/TierEntry.h"
#include "game/data/tables/TaskTables.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>
#include <iterator>

using TierList = System::Collections::Generic::List<TierEntry*>;

TierEntry* TierEntry::New(int32_t index, uint32_t target, uint32_t textId, uint16_t rewardPackageId, uint16_t claimFlag)
{
    auto* entry = Runtime::New<TierEntry>();
    entry->index = index;
    entry->target = target;
    entry->textId = textId;
    entry->rewardPackageId = rewardPackageId;
    entry->claimFlag = claimFlag;
    RewardRecord package{};
    // Counted first so that the array gets exactly the kept length: wordA values 5, 0, 7 give two
    // rewards, from the first and third entries. A package without kept entries gives an empty
    // array, not null.
    int32_t kept = 0;
    if (DataMgr::get_Instance()->GetRewardRecord(rewardPackageId, package) && package.entries != nullptr)
        for (int32_t i = 0; i < package.entries->GetLength(); ++i)
            kept += package.entries->At(i).wordA != 0 ? 1 : 0;
    entry->rewards = System::ArrayOf<RewardEntry>::New(kept);
    kept = 0;
    for (int32_t i = 0; package.entries != nullptr && i < package.entries->GetLength(); ++i)
        if (package.entries->At(i).wordA != 0)
            entry->rewards->At(kept++) = RewardEntry{package.entries->At(i).wordA, package.entries->At(i).value};
    return entry;
}

uint32_t TierEntry::GetProgressValue() const
{
    return TaskMgr::get_Instance()->GetTierValue(index);
}

bool TierEntry::IsClaimed() const
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(claimFlag);
}

System::String* TierEntry::GetTitle() const
{
    return TextUtil::GetText(kFirstTitleText + static_cast<uint32_t>(index));
}

void TierEntry::RegisterClass(Runtime::ClassBuilder<TierEntry>& builder)
{
    builder.Field("index", &TierEntry::index);
    builder.Field("target", &TierEntry::target);
    builder.Field("textId", &TierEntry::textId);
    builder.Field("rewardPackageId", &TierEntry::rewardPackageId);
    builder.Field("claimFlag", &TierEntry::claimFlag);
    builder.Field("rewards", &TierEntry::rewards);
}

TaskMgr::TaskMgr()
{
    tiers = Runtime::New<TierList>();
    tierValues = System::ArrayOf<uint32_t>::New(kTierActionCount);
}

void TaskMgr::RebuildTiers()
{
    // The entries are made anew, so tier pointers handed out earlier no longer belong to the list.
    tiers->Clear();
    const LinkRow table = ActivityTables::get_Instance()->GetLinkRow(kTierTable);
    for (int32_t i = 0; i < table.GetItemCount(); ++i)
    {
        const LinkItem tier = table.items->At(i);
        // Stopping here, rather than skipping the row, keeps the list free of gaps, so an entry's
        // index is also its place in the list.
        if (tier.value == 0)
            break;
        tiers->Add(TierEntry::New(i, tier.value, tier.captionText, tier.tableId, tier.flagId));
    }
}

int32_t TaskMgr::GetTierCount() const
{
    return tiers->GetCount();
}

TierEntry* TaskMgr::GetTier(int32_t index) const
{
    return index >= 0 && index < tiers->GetCount() ? (*tiers)[index] : nullptr;
}

System::ArrayOf<TierEntry*>* TaskMgr::GetTierPageFor(uint16_t points)
{
    RebuildTiers();
    const int32_t count = tiers->GetCount();
    // Points of 450 give page 3. With 10 tiers that page would start at 12, so it drops to 2,
    // which holds tiers 8 and 9. The test against 200 also keeps points below 100 from giving page
    // -1.
    int32_t page = points < 200 ? 0 : points / 100 - 1;
    while (page > 0 && count < page * kTiersPerPage)
        --page;
    // A page that starts at the list's end (four tiers a page exactly) would show nothing: the
    // last page with a tier is shown instead.
    while (page > 0 && page * kTiersPerPage >= count)
        --page;
    // An unclaimed tier on an earlier page takes precedence: from page 2, if tier 5 is the first
    // unclaimed one, the page becomes 5 / 4 = 1. The index stays in range because the loops above
    // left a page that starts before the list's end.
    if (page > 0)
        for (int32_t i = 0; i < page * kTiersPerPage; ++i)
            if (!(*tiers)[i]->IsClaimed())
            {
                page = i / kTiersPerPage;
                break;
            }
    tierPage = page;
    auto* shown = System::ArrayOf<TierEntry*>::New(kTiersPerPage);
    for (int32_t place = 0; place < kTiersPerPage; ++place)
        shown->At(place) = GetTier(page * kTiersPerPage + place);
    return shown;
}

uint32_t TaskMgr::GetTierValue(int32_t index) const
{
    return index >= 0 && index < tierValues->GetLength() ? tierValues->At(index) : 0;
}

void TaskMgr::SetTierValue(int32_t index, uint32_t value)
{
    if (index >= 0 && index < tierValues->GetLength())
        tierValues->At(index) = value;
}

void TaskMgr::Reset()
{
    tierPage = 0;
    tiers->Clear();
    // Only the present marks are cleared. The old numbers stay in the counters, but TryGetCounter
    // tests the mark first and does not return them.
    for (auto& present : counterPresent)
        std::fill(std::begin(present), std::end(present), false);
}

namespace
{
// Turns a bit width into a counter row, such as 16 into row 1. Any width other than 8, 16 or 32
// gives -1, which callers must test before indexing.
int32_t CounterRow(int32_t width)
{
    return width == 8 ? 0 : width == 16 ? 1 : width == 32 ? 2 : -1;
}
} // namespace

void TaskMgr::StoreCounter(int32_t width, uint8_t key, uint32_t value)
{
    const int32_t at = CounterRow(width);
    if (at < 0)
        return;
    // An 8-bit key cannot exceed 255, so it fits the 256 columns without a range check.
    counters[at][key] = value;
    counterPresent[at][key] = true;
}

bool TaskMgr::TryGetCounter(int32_t width, uint8_t key, uint32_t& value) const
{
    const int32_t at = CounterRow(width);
    // Zeroed first so that a miss leaves 0 in value; the return tells a stored 0 from a counter
    // that is not there.
    value = 0;
    if (at < 0 || !counterPresent[at][key])
        return false;
    value = counters[at][key];
    return true;
}

void TaskMgr::RegisterClass(Runtime::ClassBuilder<TaskMgr>& builder)
{
    builder.Field("tiers", &TaskMgr::tiers);
    builder.Field("tierValues", &TaskMgr::tierValues);
    builder.Field("tierPage", &TaskMgr::tierPage);
}

void RegisterTaskClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TierEntry, System::Object>(game, "", "TierEntry");
    Runtime::RegisterClass<TaskEntry, System::Object>(game, "", "TaskEntry");
    RegisterTaskTableClasses();
    Runtime::RegisterClass<TaskMgr, System::Object>(game, "", "TaskMgr");
}
