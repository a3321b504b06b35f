/*
 * Keeps one entry array for each of three categories and answers reads by category number. The
 * reads all go through Entries, which turns the number into its array or null, so GetEntry,
 * CountOf and HasNotice have just one empty case to handle. The selected category is stored beside
 * the arrays and is not checked against them.
 */
#include "game/features/categories/TabbedListMgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

TabbedListMgr::TabbedListMgr() {}

System::ArrayOf<TabbedListEntry>* TabbedListMgr::Entries(int32_t category) const
{
    switch (category)
    {
    case 1:
        return first;
    case 2:
        return second;
    case 3:
        return third;
    default:
        return nullptr;
    }
}

void TabbedListMgr::SetEntries(int32_t category, System::ArrayOf<TabbedListEntry>* entries)
{
    // The array is kept by pointer, not copied, so later changes the caller makes to it show here.
    // Null empties the category.
    if (category == 1)
        first = entries;
    else if (category == 2)
        second = entries;
    else if (category == 3)
        third = entries;
}

TabbedListEntry TabbedListMgr::GetEntry(int32_t category, int32_t index) const
{
    System::ArrayOf<TabbedListEntry>* entries = Entries(category);
    // With three entries, index 2 gives the last one, while 3 or -1 gives id 0 without a notice.
    return entries != nullptr && index >= 0 && index < entries->GetLength() ? entries->At(index) : TabbedListEntry{};
}

int32_t TabbedListMgr::CountOf(int32_t category) const
{
    System::ArrayOf<TabbedListEntry>* entries = Entries(category);
    return entries != nullptr ? entries->GetLength() : 0;
}

bool TabbedListMgr::HasNotice(int32_t category) const
{
    System::ArrayOf<TabbedListEntry>* entries = Entries(category);
    for (int32_t i = 0; entries != nullptr && i < entries->GetLength(); ++i)
        if (entries->At(i).notice)
            return true;
    return false;
}

void TabbedListEntry::RegisterClass(Runtime::ClassBuilder<TabbedListEntry>& builder)
{
    builder.Field("id", &TabbedListEntry::id, Runtime::kFieldPublic);
    builder.Field("notice", &TabbedListEntry::notice, Runtime::kFieldPublic);
}

void TabbedListMgr::RegisterClass(Runtime::ClassBuilder<TabbedListMgr>& builder)
{
    builder.Field("first", &TabbedListMgr::first);
    builder.Field("second", &TabbedListMgr::second);
    builder.Field("third", &TabbedListMgr::third);
    builder.Field("selectedCategory", &TabbedListMgr::selectedCategory);
}
