/*
 * Keeps a two-level list as one flat row array, menuItems, where a group's entry rows sit directly
 * behind its group row. BuildGroups refills the array with closed group rows; ExpandCurrent and
 * OnGroupClick then splice entry rows in through InsertEntries, and OnEntryClick moves the
 * selection mark. Rows carry a delegate back into the singleton, so a click arrives here with the
 * row's id. listMode must be set before BuildGroups, and BuildGroups must run before
 * ExpandCurrent, as each reads what the step before left.
 */
#include "game/features/unlocks/UnlockListMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/framework/TextUtil.h"
#include "game/features/trackers/TrackerMgr.h"
#include "game/features/unlocks/UnlockGroupTable.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// Null means either that no record table is set or that the table has no such id; callers treat
// both alike.
TrackedRecord* FindEntry(uint16_t id)
{
    const TrackedRecordTable* records = TrackerMgr::get_Instance()->GetRecords();
    return records != nullptr ? records->Find(id) : nullptr;
}

bool Contains(const System::ArrayOf<uint16_t>* ids, uint16_t id)
{
    if (ids == nullptr)
        return false;
    for (int32_t i = 0; i < ids->GetLength(); ++i)
        if (ids->Data()[i] == id)
            return true;
    return false;
}
} // namespace

UnlockListMgr::UnlockListMgr()
{
    // An empty array rather than null, so openGroupIds can be read before a group was opened.
    // menuItems is dereferenced without a check in the methods below and must exist from here on.
    openGroupIds = System::ArrayOf<uint16_t>::New(0);
    menuItems = Runtime::New<BoardMenuItems>();
}

uint16_t UnlockListMgr::GetCurrentEntryId()
{
    TrackerWindow* window = TrackerMgr::GetWindow51();
    if (window == nullptr)
        return 0;
    const TrackerSlot* slot = TrackerMgr::get_Instance()->GetSlot(window->GetShownSlot());
    return slot != nullptr ? slot->GetRecordId() : 0;
}

int32_t UnlockListMgr::GetItemCount() const
{
    return menuItems->GetCount();
}

BoardMenuItem UnlockListMgr::GetItem(int32_t row) const
{
    return BoardMenu::GetItem(menuItems, row);
}

void UnlockListMgr::OpenList(uint8_t mode)
{
    // Zero stands for no clicked entry, which makes OnGroupClick fall back to the current entry
    // when it marks rows.
    selectedId = 0;
    listMode = mode;
    BuildGroups();
    ExpandCurrent();
}

// Unlike OpenList this leaves the groups closed after the rebuild and does not look for the
// current entry.
void UnlockListMgr::SwitchMode(uint8_t mode)
{
    selectedId = 0;
    listMode = mode;
    BuildGroups();
}

void UnlockListMgr::BuildGroups()
{
    // Cleared before the table test, so a missing table gives an empty list instead of the rows of
    // an earlier build.
    menuItems->Clear();
    if (groups == nullptr)
        return;
    const uint32_t labelBase = groups->GetLabelBase();
    for (int32_t i = 0; i < groups->GetCount(); ++i)
    {
        const UnlockGroup* group = groups->GetAt(i);
        if (!IsGroupUnlocked(group, listMode))
            continue;
        // The caption's text id is the table's base plus the group id: base 500 and group 3 read
        // text 503. The 0 is the closed state.
        menuItems->Add(BoardMenuItem{BoardMenuItem::kGroupLine, group->id, 0, TextUtil::GetText(labelBase + group->id),
                                     GroupClick()});
    }
}

void UnlockListMgr::ExpandCurrent()
{
    const uint16_t current = GetCurrentEntryId();
    UnlockGroup* group = nullptr;
    for (int32_t i = 0; groups != nullptr && i < groups->GetCount() && group == nullptr; ++i)
        if (Contains(groups->GetAt(i)->entries1, current))
            group = groups->GetAt(i);
    if (group != nullptr)
    {
        // The walk compares ids only, as the list's own lookups do.
        const int32_t row = BoardMenu::Find(menuItems, 0, group->id);
        // A negative row means the group is not listed, for instance because BuildGroups left it
        // out as locked; nothing is expanded then.
        if (row >= 0)
        {
            // line is a copy, so the changed state has to be written back with Set.
            BoardMenuItem line = menuItems->Get(row);
            line.State = 1;
            menuItems->Set(row, line);
            openGroupIds = group->entries1;
            InsertEntries(row, openGroupIds, current);
        }
    }
    // Guards the index below, which would be -1 for an empty list.
    if (menuItems->GetCount() == 0)
        return;
    BoardMenuItem last = menuItems->Get(menuItems->GetCount() - 1);
    last.State = 1;
    menuItems->Set(menuItems->GetCount() - 1, last);
    if (UnlockListWindow* window = GetWindow44())
    {
        const int32_t count = menuItems->GetCount();
        window->SetLineCount(count);
        if (count > 5)
            window->ScrollToLine(count - 5);
        window->ShowDetails(FindEntry(current));
    }
}

int32_t UnlockListMgr::InsertEntries(int32_t row, System::ArrayOf<uint16_t>* ids, uint16_t selected)
{
    int32_t inserted = 0;
    // Walks backwards because each insertion goes to the same place, row + 1, and pushes the
    // earlier ones down. For ids 7, 8, 9 at row 2 with 8 locked, 9 goes to row 3, then 7 takes row
    // 3 and moves 9 to row 4, and the result is 2. A null list starts at -1 and inserts nothing.
    for (int32_t i = ids != nullptr ? ids->GetLength() - 1 : -1; i >= 0; --i)
    {
        const uint16_t id = ids->Data()[i];
        if (!IsEntryUnlocked(id))
            continue;
        const TrackedRecord* record = FindEntry(id);
        menuItems->Insert(row + 1, BoardMenuItem{BoardMenuItem::kEntryLine, id, static_cast<uint8_t>(id == selected ? 1 : 0),
                                                 TextUtil::GetText(record != nullptr ? record->labelTextId : 0), EntryClick()});
        ++inserted;
    }
    return inserted;
}

void UnlockListMgr::OnGroupClick(System::Object* line, uint16_t groupId, uint8_t open)
{
    UnlockListWindow* window = GetWindow44();
    const int32_t row = BoardMenu::ToggleGroup(menuItems, window, line, groupId, open);
    if (row < 0)
        return;
    const UnlockGroup* record = FindGroup(groupId);
    if (record != nullptr && record->GetEntries(listMode) != nullptr)
        openGroupIds = record->GetEntries(listMode);
    // A clicked entry wins over the current one, so a reopened group shows the mark on the entry
    // last selected.
    const int32_t inserted = InsertEntries(row, openGroupIds, selectedId != 0 ? selectedId : GetCurrentEntryId());
    // The window is told the number of rows really inserted, which locked entries can make smaller
    // than the group's id count.
    if (window != nullptr)
        window->InsertAfter(line, inserted);
}

void UnlockListMgr::OnEntryClick(System::Object* line, uint16_t entryId, uint8_t state)
{
    // A row with a non-zero state is already marked, so clicking it again changes nothing.
    if (state != 0)
        return;
    UnlockListWindow* window = GetWindow44();
    if (window != nullptr && window->IsBusy())
        return;
    for (int32_t i = 0; i < menuItems->GetCount(); ++i)
    {
        BoardMenuItem item = menuItems->Get(i);
        // Group rows are passed over because their State means open or closed, not selected.
        if (item.Kind != BoardMenuItem::kEntryLine)
            continue;
        // The walk covers the whole list so that the old mark is cleared too: with entry 7 marked,
        // a click on 9 writes 0 into the row of 7 and 1 into the row of 9. An id listed under two
        // open groups is marked in both.
        if (item.Id == entryId)
        {
            item.State = 1;
            selectedId = entryId;
            if (window != nullptr)
                window->ShowDetails(FindEntry(entryId));
        }
        else
        {
            item.State = 0;
        }
        menuItems->Set(i, item);
    }
    if (window != nullptr)
        window->RefreshItems();
}

bool UnlockListMgr::IsGroupUnlocked(const UnlockGroup* group, uint8_t mode)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Both ids depend on the mode, so a group can be listed in one mode and absent in the other.
    return player->IsFlagSet(group->GetFlagId(mode)) || player->HasCounter(group->GetCounterId(mode));
}

bool UnlockListMgr::IsEntryUnlocked(uint16_t entryId)
{
    // An id without a record is not listed.
    const TrackedRecord* record = FindEntry(entryId);
    if (record == nullptr)
        return false;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    return player->IsFlagSet(record->unlockFlagId) || player->HasCounter(record->counterId);
}

UnlockGroup* UnlockListMgr::FindGroup(uint16_t id) const
{
    for (int32_t i = 0; groups != nullptr && i < groups->GetCount(); ++i)
        if (groups->GetAt(i)->id == id)
            return groups->GetAt(i);
    return nullptr;
}

// OnGroupClick and OnEntryClick are both wrapped in BoardItemCallback, so their parameter lists
// have to stay alike.
BoardItemCallback* UnlockListMgr::GroupClick()
{
    return static_cast<BoardItemCallback*>(
        System::Delegate::Of<&UnlockListMgr::OnGroupClick>(Runtime::ClassOf<BoardItemCallback>(), this));
}

BoardItemCallback* UnlockListMgr::EntryClick()
{
    return static_cast<BoardItemCallback*>(
        System::Delegate::Of<&UnlockListMgr::OnEntryClick>(Runtime::ClassOf<BoardItemCallback>(), this));
}

void UnlockListMgr::RegisterClass(Runtime::ClassBuilder<UnlockListMgr>& builder)
{
    builder.Field("OpenGroupIds", &UnlockListMgr::openGroupIds);
    builder.Field("MenuItems", &UnlockListMgr::menuItems);
    builder.Field("SelectedId", &UnlockListMgr::selectedId);
    builder.Field("ListMode", &UnlockListMgr::listMode);
    builder.Field("groups", &UnlockListMgr::groups);
}

void RegisterUnlockListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a nested call returns at once instead of registering twice.
    s_Registered = true;
    RegisterTrackerClasses();
    RegisterBoardMenuClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<UnlockGroup, System::Object>(game, "", "UnlockGroup");
    Runtime::RegisterClass<UnlockGroupTable, System::Object>(game, "", "UnlockGroupTable");
    Runtime::RegisterClass<UnlockListMgr, System::Object>(game, "", "UnlockListMgr");
}

bool UnlockTableFiles::ReadGroups(int32_t, const uint8_t* bytes, size_t length)
{
    auto* table = Runtime::New<UnlockGroupTable>();
    if (!table->ReadTable(bytes, length))
        return false;
    // Only the table is swapped; rows already in menuItems stay until the next BuildGroups.
    UnlockListMgr::get_Instance()->SetGroups(table);
    return true;
}

bool UnlockTableFiles::ReadRecords(int32_t, const uint8_t* bytes, size_t length)
{
    // A fresh table is filled first and handed over after a successful read, so FindEntry does not
    // meet a half-read one.
    auto* table = Runtime::New<TrackedRecordTable>();
    if (!table->ReadTable(bytes, length))
        return false;
    TrackerMgr::get_Instance()->SetRecords(table);
    return true;
}

std::vector<TableFileLoad*> UnlockTableFiles::Loads()
{
    return {Runtime::New<TableFileLoad>(kGroups, &ReadGroups, 0), Runtime::New<TableFileLoad>(kRecords, &ReadRecords, 0)};
}
