// TabbedListMgr: the entries of window 114 in three categories (1 to 3) and the selected one, a
// plain singleton. An entry is its id and whether it needs the player's attention (the notice of
// its category). SetEntries replaces a category's entries; other category numbers are ignored
// and count 0. The selected category is 1-based (1 when made). Main thread.
// Block 1 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

struct TabbedListEntry
{
    uint16_t id;
    bool notice;

    static void RegisterClass(Runtime::ClassBuilder<TabbedListEntry>& builder);
};

class TabbedListMgr final : public Singleton<TabbedListMgr>
{
public:
    static constexpr int32_t kCategoryCount = 3;

    TabbedListMgr();

    void SetEntries(int32_t category, System::ArrayOf<TabbedListEntry>* entries);
    // The entry at the index of the category; zeroed outside it.
    TabbedListEntry GetEntry(int32_t category, int32_t index) const;
    int32_t CountOf(int32_t category) const;
    bool HasNotice(int32_t category) const;
    int32_t CountOfSelected() const { return CountOf(selectedCategory); }
    int32_t GetSelectedCategory() const { return selectedCategory; }
    void SetSelectedCategory(int32_t category) { selectedCategory = category; }

    static void RegisterClass(Runtime::ClassBuilder<TabbedListMgr>& builder);

private:
    System::ArrayOf<TabbedListEntry>* Entries(int32_t category) const;

    System::ArrayOf<TabbedListEntry>* first = nullptr;
    System::ArrayOf<TabbedListEntry>* second = nullptr;
    System::ArrayOf<TabbedListEntry>* third = nullptr;
    int32_t selectedCategory = 1;
};
