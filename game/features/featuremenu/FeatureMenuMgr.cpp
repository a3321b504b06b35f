/*
 * Builds the feature menu from table rows and keeps its order, badges and selection. OnInit makes
 * the channels and category lists, then LoadEntries turns each row into an entry that is held both
 * in the overall list and in its category, and subscribes the entry's badge check. RefreshAll
 * fires the channels, sorts the categories and recomputes their badges. Selections are announced
 * through the changes channel, and using an entry runs its launcher on the installed target.
 */
#include "game/features/featuremenu/FeatureMenuMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/FeatureMenuTable.h"
#include "game/lib/generic/GameEvent.h"
#include "game/lib/generic/GenericClasses.h"
#include "game/features/badges/BadgeCheck.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIMgr.h"
#include "game/features/featuremenu/ScriptLauncher.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kTypeCount = static_cast<int32_t>(std::size(kFeatureTypes));

// Gives the position of a type in kFeatureTypes, which is also its slot in channels, or -1 for a
// type not in the table. Both use the same order, so the table must not change after OnInit.
int32_t TypeIndex(FeatureType type)
{
    for (int32_t i = 0; i < kTypeCount; ++i)
    {
        if (kFeatureTypes[i] == type)
            return i;
    }
    return -1;
}

// Makes the check's delegate on first use and stores it on the check. AddListener and
// RemoveListener therefore hand the channel the same delegate object for one check. The check must
// not be null; both callers test it first.
GameEventHandler<FeatureType>* CheckListener(BadgeCheck* check)
{
    if (check->GetChannelListener() == nullptr)
        check->SetChannelListener(static_cast<GameEventHandler<FeatureType>*>(System::Delegate::Of<&BadgeCheck::OnFeatureEvent>(
            Runtime::ClassOf<GameEventHandler<FeatureType>>(), check)));
    return static_cast<GameEventHandler<FeatureType>*>(check->GetChannelListener());
}
} // namespace

// Copies the row into the entry, so the entry does not depend on the row array after loading.
FeatureMenuEntry::FeatureMenuEntry(const FeatureMenuRow& row, BadgeCheck* check)
    : row(row), check(check), launcher(Runtime::New<ScriptLauncher>(Runtime::New<ScriptIdValue>(row.scriptId)))
{
    // When the reward row has no items array, rewards stays null, which TryGetReward and
    // GetRewardCount treat as no rewards.
    if (System::ArrayOf<ItemAmount>* amounts = RewardListMgr::GetRewardRowItems(row.rewardRowId))
        rewards = RewardListMgr::get_Instance()->BuildGroupedEntries(amounts);
}

bool FeatureMenuEntry::TryGetReward(int32_t index, ItemEntry& entry) const
{
    if (rewards == nullptr || index < 0 || index >= rewards->GetLength())
    {
        entry = ItemEntry{};
        return false;
    }
    entry = rewards->At(index);
    return true;
}

int32_t FeatureMenuEntry::GetRewardCount() const
{
    return rewards != nullptr ? rewards->GetLength() : 0;
}

// The target is asked for at each use, so it follows the current source; with no source installed,
// the launcher is given null.
void FeatureMenuEntry::Use() const
{
    if (launcher != nullptr)
        launcher->Run(FeatureMenuMgr::GetUseTarget());
}

void FeatureMenuMgr::UseSelectedEntry()
{
    if (selectedEntry != nullptr)
        selectedEntry->Use();
}

// The minimum is inclusive: a row with minLevel 10 is met at level 10. The level is read from the
// player data at each call, so IsUnlocked can change without the category order following until
// the next sort.
bool FeatureMenuEntry::IsLevelMet() const
{
    return PlayerDataMgr::get_Instance()->GetMainLevel() >= row.minLevel;
}

bool FeatureMenuEntry::IsSecondLevelMet() const
{
    return PlayerDataMgr::get_Instance()->GetSecondLevel() >= row.minSecondLevel;
}

bool FeatureMenuEntry::IsFlagMet() const
{
    // Flag id 0 means the row asks for no flag, and the player data is then not consulted.
    return row.flagId == 0 || PlayerDataMgr::get_Instance()->IsFlagSet(row.flagId);
}

bool FeatureMenuEntry::HasBadge() const
{
    return check != nullptr && check->GetResult();
}

// Must run before loading, sorting or selecting, as those methods use the arrays made here. Each
// slot gets its own channel or list at once, so a valid index finds an object.
void FeatureMenuMgr::OnInit()
{
    allEntries = Runtime::New<Entries>();
    channels = System::ArrayOf<GameEvent<FeatureType>*>::New(kTypeCount);
    for (int32_t i = 0; i < kTypeCount; ++i)
        channels->Data()[i] = Runtime::New<GameEvent<FeatureType>>();
    byCategory = System::ArrayOf<Entries*>::New(kCategoryCount);
    for (int32_t i = 0; i < kCategoryCount; ++i)
        byCategory->Data()[i] = Runtime::New<Entries>();
    lastUnlocked = System::ArrayOf<int32_t>::New(kCategoryCount);
    categoryBadges = System::ArrayOf<bool>::New(kCategoryCount);
}

// Leaves the channel objects in place and only empties them, so listeners can be added again
// without another OnInit.
void FeatureMenuMgr::Clear()
{
    allEntries = nullptr;
    for (int32_t i = 0; i < kTypeCount; ++i)
        channels->Data()[i]->RemoveAllListeners();
}

// Null for a type outside kFeatureTypes or before OnInit, which lets adding, removing, firing and
// counting ignore such a type.
GameEvent<FeatureType>* FeatureMenuMgr::Channel(FeatureType type) const
{
    const int32_t index = TypeIndex(type);
    return index < 0 || channels == nullptr ? nullptr : channels->Data()[index];
}

FeatureMenuMgr::Entries* FeatureMenuMgr::CategoryList(int32_t index) const
{
    return index < 0 || index >= kCategoryCount || byCategory == nullptr ? nullptr : byCategory->Data()[index];
}

void FeatureMenuMgr::LoadEntries(System::ArrayOf<FeatureMenuRow>* rows)
{
    if (rows == nullptr)
        return;
    // Clear sets the overall list to null, so a load after it needs a new one.
    if (allEntries == nullptr)
        allEntries = Runtime::New<Entries>();
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        const FeatureMenuRow& row = rows->Data()[i];
        // The category comes from table data and may be out of range; such a row is logged and
        // skipped, and the rows after it still load.
        Entries* category = CategoryList(row.category);
        if (category == nullptr)
        {
            NuvraEngine::Debug::LogWarning(System::String::NewUtf8(("Feature menu: row " + std::to_string(row.id) +
                                                                    " names category " + std::to_string(row.category) +
                                                                    ", which the menu does not have; skipped.")
                                                                       .c_str()));
            continue;
        }
        // Feature id 3012 gives type 3000 and sub id 12.
        const int32_t type = row.featureId - row.featureId % 1000;
        BadgeCheck* check = BadgeCheckRegistry::Get(type, row.featureId % 1000);
        auto* entry = Runtime::New<FeatureMenuEntry>(row, check);
        // Taken before the entry is added, so the count equals the index it is about to get: the
        // first entry gets 0.
        entry->SetPosition(category->GetCount());
        allEntries->Add(entry);
        category->Add(entry);
        // A check of the unlisted type still belongs to its entry and counts for badges, but no
        // channel event reaches it. AddListener ignores a null check, so a row without one still
        // loads.
        if (type != kUnlistedType)
            AddListener(static_cast<FeatureType>(type), check);
    }
}

void FeatureMenuMgr::AddListener(FeatureType type, BadgeCheck* check)
{
    if (GameEvent<FeatureType>* channel = Channel(type); channel != nullptr && check != nullptr)
        channel->AddListener(CheckListener(check));
}

void FeatureMenuMgr::RemoveListener(FeatureType type, BadgeCheck* check)
{
    if (GameEvent<FeatureType>* channel = Channel(type); channel != nullptr && check != nullptr)
        channel->RemoveListener(CheckListener(check));
}

void FeatureMenuMgr::Fire(FeatureType type)
{
    if (GameEvent<FeatureType>* channel = Channel(type))
        channel->Invoke(type);
}

int32_t FeatureMenuMgr::GetListenerCount(FeatureType type) const
{
    GameEvent<FeatureType>* channel = Channel(type);
    return channel == nullptr ? 0 : channel->GetListenerCount();
}

// The channels fire first so that the checks have handled their event before UpdateCategoryBadges
// reads their results.
void FeatureMenuMgr::RefreshAll()
{
    for (FeatureType type : kFeatureTypes)
        Fire(type);
    SortCategories();
    UpdateCategoryBadges();
}

// Works on a copy of each list and writes the sorted order back into the same list object, so
// holders of the list see the new order. Run it again after a change in level or flags, as
// unlocking is only evaluated here for the order.
void FeatureMenuMgr::SortCategories()
{
    for (int32_t c = 0; c < kCategoryCount; ++c)
    {
        Entries* list = CategoryList(c);
        std::vector<FeatureMenuEntry*> entries;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            entries.push_back(list->Get(i));
        // Unlocked entries go before locked ones whatever their keys: unlocked keys 20 and 5 with
        // a locked key 1 end up as 5, 20, 1.
        std::stable_sort(entries.begin(), entries.end(), [](FeatureMenuEntry* a, FeatureMenuEntry* b) {
            const bool ua = a->IsUnlocked();
            const bool ub = b->IsUnlocked();
            if (ua != ub)
                return ua;
            return a->GetRow().sortKey < b->GetRow().sortKey;
        });
        int32_t last = -1;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            list->Set(static_cast<int32_t>(i), entries[i]);
            entries[i]->SetPosition(static_cast<int32_t>(i));
            // The index moves on only while the run from the front is unbroken. Unlocked,
            // unlocked, locked gives 1, so GetUnlockedCount returns 2; a locked first entry leaves
            // -1 and a count of 0.
            if (last == static_cast<int32_t>(i) - 1 && entries[i]->IsUnlocked())
                last = static_cast<int32_t>(i);
        }
        lastUnlocked->Data()[c] = last;
    }
}

// Stops at a category's first unlocked entry with a badge. A locked entry's badge is not counted,
// so the unlock state and the check results should both be current before this runs.
void FeatureMenuMgr::UpdateCategoryBadges()
{
    for (int32_t c = 0; c < kCategoryCount; ++c)
    {
        Entries* list = CategoryList(c);
        bool badge = false;
        for (int32_t i = 0; i < list->GetCount() && !badge; ++i)
            badge = list->Get(i)->IsUnlocked() && list->Get(i)->HasBadge();
        categoryBadges->Data()[c] = badge;
    }
}

// An index out of range gives -1, which makes GetUnlockedCount 0.
int32_t FeatureMenuMgr::GetLastUnlockedIndex(int32_t category) const
{
    return category < 0 || category >= kCategoryCount ? -1 : lastUnlocked->Data()[category];
}

void FeatureMenuMgr::SelectCategory(int32_t index)
{
    if (index < 0 || index >= kCategoryCount)
        return;
    selectedCategory = index;
    // Cleared first, so a category with no unlocked entry is announced with a null entry and not
    // with the one from the previous category.
    selectedEntry = nullptr;
    Entries* list = CategoryList(index);
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        if (list->Get(i)->IsUnlocked())
        {
            selectedEntry = list->Get(i);
            break;
        }
    }
    // Fires even when the category was already selected, so selecting it again makes listeners
    // show it anew.
    changes.Fire(FeatureMenuChange{true, selectedCategory, selectedEntry});
}

// The index counts within the selected category's current order, locked entries included. An index
// outside the list leaves the selection as it was and fires nothing.
void FeatureMenuMgr::SelectEntry(int32_t index)
{
    Entries* list = CategoryList(selectedCategory);
    if (list == nullptr || index < 0 || index >= list->GetCount())
        return;
    selectedIndex = index;
    selectedEntry = list->Get(index);
    // With the category flag false, the 0 is only a filler for tab; listeners should read just the
    // entry.
    changes.Fire(FeatureMenuChange{false, 0, selectedEntry});
}

int32_t FeatureMenuMgr::GetEntryCount() const
{
    return allEntries != nullptr ? allEntries->GetCount() : 0;
}

FeatureMenuEntry* FeatureMenuMgr::GetEntry(int32_t index) const
{
    Entries* list = CategoryList(selectedCategory);
    if (list == nullptr || index < 0 || index >= list->GetCount())
        return nullptr;
    return list->Get(index);
}

void FeatureMenuEntry::RegisterClass(Runtime::ClassBuilder<FeatureMenuEntry>& builder)
{
    builder.Field("viewSlot", &FeatureMenuEntry::viewSlot);
    builder.Field("position", &FeatureMenuEntry::position);
    builder.Field("row", &FeatureMenuEntry::row);
    builder.Field("check", &FeatureMenuEntry::check);
    builder.Field("launcher", &FeatureMenuEntry::launcher);
    builder.Field("rewards", &FeatureMenuEntry::rewards);
}

void FeatureMenuMgr::RegisterClass(Runtime::ClassBuilder<FeatureMenuMgr>& builder)
{
    builder.Field("selectedCategory", &FeatureMenuMgr::selectedCategory);
    builder.Field("selectedIndex", &FeatureMenuMgr::selectedIndex);
    builder.Field("selectedEntry", &FeatureMenuMgr::selectedEntry);
    builder.Field("allEntries", &FeatureMenuMgr::allEntries);
    builder.Field("channels", &FeatureMenuMgr::channels);
    builder.Field("byCategory", &FeatureMenuMgr::byCategory);
    builder.Field("lastUnlocked", &FeatureMenuMgr::lastUnlocked);
    builder.Field("categoryBadges", &FeatureMenuMgr::categoryBadges);
}

void RegisterFeatureMenuClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The classes the menu builds on are registered before its own, and the manager comes last.
    RegisterBadgeClasses();
    RegisterRewardListClasses();
    RegisterGenericClasses();
    RegisterFeatureMenuTableClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ScriptIdValue, System::Object>(game, "", "ScriptIdValue");
    Runtime::RegisterClass<ScriptLauncher, System::Object>(game, "", "ScriptLauncher");
    Runtime::RegisterClass<FeatureMenuEntry, System::Object>(game, "", "FeatureMenuEntry");
    RegisterTabGroupClasses();
    RegisterLoopScrollListClasses();
    Runtime::RegisterClass<FeatureMenuMgr, System::Object>(game, "", "FeatureMenuMgr");
}
