// FeatureMenuMgr: the feature menu of window 134. The feature menu table (FeatureMenuTable, read
// at start-up from the table bundle) hands it its rows (LoadEntries); each row becomes an entry with the badge check of its feature
// key (BadgeCheckRegistry::Get; feature type = feature id - id mod 1000, sub id = id mod 1000),
// listed in its category (rows of a category outside the enumeration are skipped, logged), and
// the check listens on its feature type's channel (except type 16000). SortCategories orders each
// category's entries unlocked first, then by sort key (equal keys keep their load order) and
// keeps the index of the last entry of the leading unlocked run (-1 when none); the unlocked
// count of the selected category is that index + 1. UpdateCategoryBadges marks a category when
// one of its unlocked entries has its badge. An entry is unlocked when the player's main level,
// then second level (the tier byte, GetSecondLevel), then its flag (none: 0) are met.
// Using an entry starts its row's event script on the main actor's model object (the object the
// installed use-target source answers; the scene installs it). An entry's rewards are the display
// entries built (grouped and sorted) from the items of its row's reward row, none when the data
// manager holds no such row. An entry knows its position in its category (load order, then the
// sorted order). Selecting a category or an entry has window 134 (EntryCatalogWindow, when
// registered) show it. EntryCatalogMgr is the catalogue's name for this manager. Plain
// singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/data/records/FeatureMenuRow.h"
#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "game/features/badges/BadgeCheck.h"
#include "game/features/rewards/RewardListMgr.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

template <class T>
class GameEvent;
class BadgeCheck;
class ScriptLauncher;

enum class FeatureMenuCategory : uint8_t
{
    Category0,
    Category1,
    Category2,
    Category3,
    Category4,
    Category5,
    Count
};

class FeatureMenuEntry final : public System::Object
{
public:
    FeatureMenuEntry() {}
    // The launcher starts the row's event script.
    FeatureMenuEntry(const FeatureMenuRow& row, BadgeCheck* check);

    int32_t GetViewSlot() const { return viewSlot; }
    // The entry's index in its category (-1 before it is listed).
    int32_t GetPosition() const { return position; }
    void SetPosition(int32_t index) { position = index; }
    void SetViewSlot(int32_t slot) { viewSlot = slot; }
    bool IsLevelMet() const;
    bool IsSecondLevelMet() const;
    bool IsFlagMet() const;
    bool IsUnlocked() const { return IsLevelMet() && IsSecondLevelMet() && IsFlagMet(); }
    bool HasBadge() const;
    const FeatureMenuRow& GetRow() const { return row; }
    BadgeCheck* GetCheck() const { return check; }
    ScriptLauncher* GetLauncher() const { return launcher; }
    // False (the entry zeroed) when there are no rewards or the index is outside them.
    bool TryGetReward(int32_t index, ItemEntry& entry) const;
    int32_t GetRewardCount() const;
    // Starts the row's event script on the main actor's model object.
    void Use() const;

    static void RegisterClass(Runtime::ClassBuilder<FeatureMenuEntry>& builder);

private:
    int32_t viewSlot = 0;
    int32_t position = -1;
    FeatureMenuRow row{};
    BadgeCheck* check = nullptr;
    ScriptLauncher* launcher = nullptr;
    // Null when the reward row does not exist.
    System::ArrayOf<ItemEntry>* rewards = nullptr;
};

// The feature menu's selection that window 134 (the registered one) follows: a category with its
// first unlocked entry (entry null: none), or an entry.
struct FeatureMenuChange
{
    bool category;
    int32_t tab;
    FeatureMenuEntry* entry;
};

class FeatureMenuMgr : public Singleton<FeatureMenuMgr>
{
public:
    using Entries = System::Collections::Generic::List<FeatureMenuEntry*>;
    static constexpr int32_t kCategoryCount = static_cast<int32_t>(FeatureMenuCategory::Count);
    static constexpr int32_t kUnlistedType = 16000;

    FeatureMenuMgr() {}
    void OnInit();
    void Clear();

    void LoadEntries(System::ArrayOf<FeatureMenuRow>* rows);
    void AddListener(FeatureType type, BadgeCheck* check);
    void RemoveListener(FeatureType type, BadgeCheck* check);
    void Fire(FeatureType type);
    void RefreshAll();
    void SortCategories();
    void UpdateCategoryBadges();

    int32_t GetSelectedCategoryIndex() const { return selectedCategory; }
    void SetSelectedCategoryIndex(int32_t index) { selectedCategory = index; }
    System::ArrayOf<bool>* GetCategoryBadges() const { return categoryBadges; }
    int32_t GetLastUnlockedIndex(int32_t category) const;
    int32_t GetUnlockedCount() const { return GetLastUnlockedIndex(selectedCategory) + 1; }
    FeatureMenuEntry* GetSelectedEntry() const { return selectedEntry; }
    void SelectCategory(int32_t index);
    void SelectEntry(int32_t index);
    // The entries loaded, over all categories.
    int32_t GetEntryCount() const;
    // The entry at the index of the selected category; null outside it.
    FeatureMenuEntry* GetEntry(int32_t index) const;
    // Uses the selected entry when there is one.
    void UseSelectedEntry();
    // The main actor's model object, or null (installed by the scene; null: no target).
    static void SetUseTargetSource(System::Object* (*source)()) { s_UseTarget = source; }
    static System::Object* GetUseTarget() { return s_UseTarget != nullptr ? s_UseTarget() : nullptr; }
    // The listeners of a feature type's channel (0 for a type without one).
    int32_t GetListenerCount(FeatureType type) const;

    static void RegisterClass(Runtime::ClassBuilder<FeatureMenuMgr>& builder);

    // Raised by the category and entry selection; window 134 follows it.
    HubChannel<FeatureMenuChange>& Changes() { return changes; }

private:
    Entries* CategoryList(int32_t index) const;
    GameEvent<FeatureType>* Channel(FeatureType type) const;

    HubChannel<FeatureMenuChange> changes;
    int32_t selectedCategory = 0;
    int32_t selectedIndex = -1;
    FeatureMenuEntry* selectedEntry = nullptr;
    Entries* allEntries = nullptr;
    // One channel per feature type, in the order of kFeatureTypes.
    System::ArrayOf<GameEvent<FeatureType>*>* channels = nullptr;
    System::ArrayOf<Entries*>* byCategory = nullptr;
    System::ArrayOf<int32_t>* lastUnlocked = nullptr;
    System::ArrayOf<bool>* categoryBadges = nullptr;

    static inline System::Object* (*s_UseTarget)() = nullptr;
};

using EntryCatalogMgr = FeatureMenuMgr;

// Registers the menu's classes; later calls do nothing.
void RegisterFeatureMenuClasses();
