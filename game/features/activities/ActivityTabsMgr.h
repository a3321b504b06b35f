// ActivityTabsMgr: the activity definitions of category 2 sorted into the three tabs of the paged
// activity window (window 114, CategoryListWindow: two entries a page, its current tab the tab),
// with the badge test of each tab, a plain singleton. The data manager's table step rebuilds it
// once the tables are in (Rebuild appends: it does not empty the tabs first). An entry's badge comes from the feature it names (values[0],
// values[1]) through the installed badge source (the feature registry installs it; an entry
// naming no feature, its values shorter than two, shows none). ActivityListMgr is the name the
// activity tiles' cells use: its GetConfig is GetEntry. Main thread only.
// Block 1 of the game's features.
#pragma once

#include "game/data/records/ActivityDef.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class ActivityTabsMgr final : public Singleton<ActivityTabsMgr>
{
public:
    static constexpr uint8_t kCategory = 2;
    static constexpr int32_t kEntriesPerPage = 2;

    ActivityTabsMgr();

    void Rebuild();
    void SetTab(int32_t value) { tab = value; }
    int32_t GetTab() const { return tab; }
    // Entries of tab index + 1 (index 0-2); 0 for another index.
    int32_t GetTabCount(int32_t tabIndex) const { return CountOf(tabIndex + 1); }
    // Entries of tab 1-3; 0 for another tab.
    int32_t CountOf(int32_t value) const;
    int32_t GetCurrentCount() const { return CountOf(tab); }
    int32_t GetPageCount() const;
    // The current tab's entry at the index; a zeroed row outside the list or the tabs.
    ActivityDef GetEntry(int32_t index) const;
    ActivityConfig GetConfig(int32_t index) const { return GetEntry(index); }
    bool HasBadge() const { return TabHasBadge(1) || TabHasBadge(2) || TabHasBadge(3); }
    bool TabIndexHasBadge(int32_t tabIndex) const { return TabHasBadge(tabIndex + 1); }
    bool TabHasBadge(int32_t value) const;

    // Whether the feature (a, b) shows its badge, refreshing it first when it has not loaded.
    using BadgeSource = bool (*)(uint16_t a, uint16_t b);
    static void SetBadgeSource(BadgeSource source) { s_BadgeSource = source; }
    // The installed source's answer for the feature (a, b); false without one.
    static bool FeatureHasBadge(uint16_t a, uint16_t b) { return s_BadgeSource != nullptr && s_BadgeSource(a, b); }

    static void RegisterClass(Runtime::ClassBuilder<ActivityTabsMgr>& builder);

private:
    System::Collections::Generic::List<ActivityDef>* TabList(int32_t value) const;

    int32_t tab = 1;
    System::Collections::Generic::List<ActivityDef>* tab1 = nullptr;
    System::Collections::Generic::List<ActivityDef>* tab2 = nullptr;
    System::Collections::Generic::List<ActivityDef>* tab3 = nullptr;

    static inline BadgeSource s_BadgeSource = nullptr;
};

using ActivityListMgr = ActivityTabsMgr;
