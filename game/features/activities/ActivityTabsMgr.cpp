/*
 * Sorts the category 2 activity definitions into one list per tab and answers questions about page
 * counts, rows and badges from those lists. Rebuild copies the rows in from the activity table,
 * and the reads reach a list through TabList, which gives null for a tab outside 1 to 3. Before
 * Rebuild has run the lists exist but are empty, so counts are 0 and no badge shows.
 */
#include "game/features/activities/ActivityTabsMgr.h"

#include "game/data/tables/ActivityTables.h"
#include "game/features/activities/ActivityMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

using DefList = System::Collections::Generic::List<ActivityDef>;

ActivityTabsMgr::ActivityTabsMgr()
{
    tab1 = Runtime::New<DefList>();
    tab2 = Runtime::New<DefList>();
    tab3 = Runtime::New<DefList>();
}

void ActivityTabsMgr::Rebuild()
{
    System::ArrayOf<ActivityDef>* defs = ActivityTables::get_Instance()->GetActivityDefs();
    for (int32_t i = 0; defs != nullptr && i < defs->GetLength(); ++i)
    {
        const ActivityDef& def = defs->At(i);
        if (def.category != kCategory)
            continue;
        // A category 2 row whose tab is not 1 to 3 is dropped here and counts in no tab.
        if (DefList* list = TabList(def.tab))
            list->Add(def);
    }
}

DefList* ActivityTabsMgr::TabList(int32_t value) const
{
    switch (value)
    {
    case 1: return tab1;
    case 2: return tab2;
    case 3: return tab3;
    default: return nullptr;
    }
}

int32_t ActivityTabsMgr::CountOf(int32_t value) const
{
    const DefList* list = TabList(value);
    return list == nullptr ? 0 : list->GetCount();
}

int32_t ActivityTabsMgr::GetPageCount() const
{
    const int32_t count = GetCurrentCount();
    // The remainder of a division by 2 is 0 or 1, so adding it rounds up: 5 entries give 2 + 1 = 3
    // pages. This holds only while kEntriesPerPage is 2.
    return count / kEntriesPerPage + count % kEntriesPerPage;
}

ActivityDef ActivityTabsMgr::GetEntry(int32_t index) const
{
    const DefList* list = TabList(tab);
    if (list == nullptr || index < 0 || index >= list->GetCount())
        return ActivityDef{};
    return list->Get(index);
}

bool ActivityTabsMgr::TabHasBadge(int32_t value) const
{
    const DefList* list = TabList(value);
    if (list == nullptr || s_BadgeSource == nullptr)
        return false;
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        const ActivityDef def = list->Get(i);
        // A locked entry never lights its tab; passing false keeps this test from showing a tip
        // for each locked row.
        if (ActivityMgr::IsEntryLocked(def, false))
            continue;
        if (def.values == nullptr || def.values->GetLength() < 2)
            continue;
        if (s_BadgeSource(def.values->At(0), def.values->At(1)))
            return true;
    }
    return false;
}

void ActivityTabsMgr::RegisterClass(Runtime::ClassBuilder<ActivityTabsMgr>& builder)
{
    builder.Field("tab", &ActivityTabsMgr::tab);
    builder.Field("tab1", &ActivityTabsMgr::tab1);
    builder.Field("tab2", &ActivityTabsMgr::tab2);
    builder.Field("tab3", &ActivityTabsMgr::tab3);
}
