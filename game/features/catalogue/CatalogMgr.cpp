/*
 * Turns the bytes of one table into a group index and an entry index, makes menu lines from them
 * for a list view, and answers the clicks on those lines. BuildIndex has to run first; ListGroups
 * then builds the closed lines, and the click handlers edit menuItems before they tell the window,
 * so that line numbers mean the same on both sides. Open adds a routine that hands the same lines
 * to BoardMenu::Click over several frames. ListGroups and OnEntryClick also work while no window
 * is installed and then leave out the redraw.
 */
#include "game/features/catalogue/CatalogMgr.h"

#include "engine/core/Logging/LogAssert.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/features/trackers/TableBytes.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace
{
// The sum of the fields ReadTable takes per row: 2 + 4 + 1 + 4 + 4. A field added to or dropped
// from that loop has to change this number too, or good files are refused.
constexpr size_t kCatalogRowBytes = 15;

// Binds a menu line to its handler on the manager: OnGroupClick for a group line, OnEntryClick for
// an entry line. Both handlers share one signature, so one delegate type serves both kinds.
BoardItemCallback* CatalogClick(CatalogMgr* mgr, bool group)
{
    Runtime::Class* type = Runtime::ClassOf<BoardItemCallback>();
    return static_cast<BoardItemCallback*>(group ? System::Delegate::Of<&CatalogMgr::OnGroupClick>(type, mgr)
                                                 : System::Delegate::Of<&CatalogMgr::OnEntryClick>(type, mgr));
}

// A null window counts as idle, so a selection can be made and the open routine can finish without
// one.
bool ListBusy(CatalogListView* window)
{
    return window != nullptr && window->IsBusy();
}
} // namespace

void CatalogRecord::RegisterClass(Runtime::ClassBuilder<CatalogRecord>& builder)
{
    builder.Field("id", &CatalogRecord::id, Runtime::kFieldPublic);
    builder.Field("groupNameTextId", &CatalogRecord::groupNameTextId, Runtime::kFieldPublic);
    builder.Field("group", &CatalogRecord::group, Runtime::kFieldPublic);
    builder.Field("titleTextId", &CatalogRecord::titleTextId, Runtime::kFieldPublic);
    builder.Field("bodyTextId", &CatalogRecord::bodyTextId, Runtime::kFieldPublic);
}

void CatalogIndexEntry::RegisterClass(Runtime::ClassBuilder<CatalogIndexEntry>& builder)
{
    builder.Field("Group", &CatalogIndexEntry::Group, Runtime::kFieldPublic);
    builder.Field("Index", &CatalogIndexEntry::Index, Runtime::kFieldPublic);
    builder.Field("TextId", &CatalogIndexEntry::TextId, Runtime::kFieldPublic);
}

// The three lists live as long as the manager and are cleared, not replaced. The record table is
// not made here: it stays null until BuildIndex is given one.
CatalogMgr::CatalogMgr()
{
    menuItems = Runtime::New<BoardMenuItems>();
    groups = Runtime::New<CatalogIndex>();
    entries = Runtime::New<CatalogIndex>();
}

CatalogTable* CatalogMgr::ReadTable(const uint8_t* bytes, size_t length)
{
    TableBytes reader(bytes, length);
    if (!reader.Has(4))
        return nullptr;
    const int32_t count = static_cast<int32_t>(reader.U32());
    // The negative test comes first because the cast to size_t would turn -1 into a huge count.
    // The division and the remainder together demand an exact fit: a count of 2 needs 30 bytes,
    // and with 44 left the division still gives 2 but the remainder of 14 refuses the file. After
    // this the loop's reads cannot run short.
    if (count < 0 || static_cast<size_t>(count) != reader.Left() / kCatalogRowBytes ||
        reader.Left() % kCatalogRowBytes != 0)
        return nullptr;
    auto* table = Runtime::New<CatalogTable>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        CatalogRecord record;
        record.id = reader.U16();
        record.groupNameTextId = reader.U32();
        record.group = reader.U8();
        record.titleTextId = reader.U32();
        record.bodyTextId = reader.U32();
        // A repeated id refuses the whole table, so a row is never silently replaced and the
        // number of records equals the count.
        if (table->ContainsKey(record.id))
            return nullptr;
        table->Add(record.id, record);
    }
    return table;
}

TableFileLoad* CatalogMgr::TableLoad()
{
    return Runtime::New<TableFileLoad>(kTableName, &ReadTableFile, 0);
}

bool CatalogMgr::ReadTableFile(int32_t, const uint8_t* bytes, size_t length)
{
    CatalogTable* table = ReadTable(bytes, length);
    if (table == nullptr)
    {
        std::string line = kTableName;
        line += ": the table file is refused (";
        line += std::to_string(length);
        line += " bytes do not hold the rows its count names, or an id repeats)";
        ReportEngineMessage(line.c_str(), 0, "", 0, kLogError);
        return false;
    }
    get_Instance()->BuildIndex(table);
    return true;
}

// Rebuilds both indexes from the table, which is kept and read again at each selection. For rows
// of groups 1, 1, 2 the groups become 0 and 1, and the entries become (0, 0), (0, 1), (1, 2) as
// group and index. Null empties everything. menuItems is not touched, so lines already listed stay
// until the next ListGroups.
void CatalogMgr::BuildIndex(CatalogTable* table)
{
    groups->Clear();
    entries->Clear();
    records = table;
    if (table == nullptr)
        return;
    auto* rows = table->GetValues();
    int32_t previous = -1;
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        const CatalogRecord& record = rows->Data()[i];
        const int32_t group = record.group - 1;
        // Only the row before is compared, so the rows of a group have to be adjacent to give one
        // group entry. The name is taken from the first row of the run.
        if (group != previous)
            groups->Add(CatalogIndexEntry{static_cast<uint16_t>(group), 0, record.groupNameTextId});
        // The index fits in 16 bits for a table from ReadTable: its 16-bit ids do not repeat, so
        // there are at most 65536 rows.
        entries->Add(CatalogIndexEntry{static_cast<uint16_t>(group), static_cast<uint16_t>(i), record.titleTextId});
        previous = group;
    }
}

CoroutineEx* CatalogMgr::OpenWithArgs(System::ArrayOf<int32_t>* args)
{
    if (args == nullptr)
        Runtime::ThrowNullReference();
    if (args->GetLength() < 2)
        Runtime::ThrowIndexOutOfRange();
    return Open(args->Data()[0], args->Data()[1]);
}

CoroutineEx* CatalogMgr::Open(int32_t groupRow, int32_t entryId)
{
    // The lines are listed before the routine starts because its first step gives up when the menu
    // is empty.
    ListGroups();
    return CoroutineMgr::StartRoutine(MakeOpenRoutine(groupRow, entryId));
}

void CatalogMgr::ClearSelection()
{
    // The index and the record are reset together. The index alone tells whether something is
    // selected; the zeroed record would still send text id 0 to the text lookup.
    selectedIndex = -1;
    selectedRecord = CatalogRecord{};
}

void CatalogMgr::ListGroups()
{
    menuItems->Clear();
    for (int32_t i = 0; i < groups->GetCount(); ++i)
    {
        const CatalogIndexEntry group = groups->Get(i);
        // The lines already added are searched, so groups 0, 1, 0 give two lines, the second 0
        // being skipped with its name.
        if (BoardMenu::Find(menuItems, BoardMenuItem::kGroupLine, group.Group) >= 0)
            continue;
        menuItems->Add(BoardMenuItem{BoardMenuItem::kGroupLine, group.Group, 0, TextUtil::GetText(group.TextId),
                                     CatalogClick(this, true)});
    }
    if (CatalogListView* window = GetWindow57())
        window->RefreshList();
}

System::Collections::IEnumerator* CatalogMgr::MakeOpenRoutine(int32_t groupRow, int32_t entryId)
{
    return Runtime::New<CatalogOpenRoutine>(groupRow, entryId);
}

int32_t CatalogMgr::GetItemCount() const
{
    return menuItems->GetCount();
}

BoardMenuItem CatalogMgr::GetItem(int32_t row) const
{
    return BoardMenu::GetItem(menuItems, row);
}

System::String* CatalogMgr::GetTitle() const
{
    return TextUtil::GetText(selectedRecord.titleTextId);
}

System::String* CatalogMgr::GetBody() const
{
    return TextUtil::GetText(selectedRecord.bodyTextId);
}

CatalogRecord CatalogMgr::GetCatalogRecord(uint16_t id) const
{
    CatalogRecord record{};
    if (records != nullptr)
        records->TryGetValue(id, record);
    return record;
}

// Opens or closes a group line. ToggleGroup does the shared part and gives the row of the clicked
// line; a negative row means that no entries are to be added.
void CatalogMgr::OnGroupClick(System::Object* view, uint16_t groupId, uint8_t open)
{
    CatalogListView* window = GetWindow57();
    const int32_t row = BoardMenu::ToggleGroup(menuItems, window, view, groupId, open);
    if (row < 0)
        return;
    int32_t inserted = 0;
    // The walk runs backwards because each line goes in directly below the group line and pushes
    // the earlier ones down: entries 3 and 4 are inserted as 4, then 3, and read 3, 4. All entries
    // are searched, so a group split into several runs still opens as one.
    for (int32_t i = entries->GetCount() - 1; i >= 0; --i)
    {
        const CatalogIndexEntry entry = entries->Get(i);
        if (entry.Group != groupId)
            continue;
        // An entry selected before its group was closed gets its mark back when the group is
        // opened again.
        const uint8_t state = entry.Index == selectedIndex ? 1 : 0;
        menuItems->Insert(row + 1, BoardMenuItem{BoardMenuItem::kEntryLine, entry.Index, state, TextUtil::GetText(entry.TextId),
                                                 CatalogClick(this, false)});
        ++inserted;
    }
    // The window is told last, when the new lines are already in menuItems for its rows to read.
    if (window != nullptr)
        window->InsertAfter(view, inserted);
}

void CatalogMgr::OnEntryClick(System::Object* view, uint16_t entryId, uint8_t selected)
{
    CatalogListView* window = GetWindow57();
    if (selected != 0 || ListBusy(window))
        return;
    for (int32_t i = 0; i < menuItems->GetCount(); ++i)
    {
        // The line is a copy, so the changed state has to be written back with Set. Group lines
        // are passed over because their state means open or closed, not selected.
        BoardMenuItem line = menuItems->Get(i);
        if (line.Kind != BoardMenuItem::kEntryLine)
            continue;
        line.State = line.Id == entryId ? 1 : 0;
        menuItems->Set(i, line);
    }
    selectedIndex = entryId;
    // Entries count from 0 and record ids from 1, so entry 0 shows record 1. This holds only while
    // the table's ids follow its row order; an id that is missing gives a zeroed record.
    selectedRecord = GetCatalogRecord(static_cast<uint16_t>(entryId + 1));
    if (window != nullptr)
    {
        window->RefreshDetail();
        window->RefreshItems();
    }
}

void CatalogMgr::RegisterClass(Runtime::ClassBuilder<CatalogMgr>& builder)
{
    builder.Field("SelectedIndex", &CatalogMgr::selectedIndex);
    builder.Field("SelectedRecord", &CatalogMgr::selectedRecord);
    builder.Field("MenuItems", &CatalogMgr::menuItems);
    builder.Field("Groups", &CatalogMgr::groups);
    builder.Field("Entries", &CatalogMgr::entries);
    builder.Field("records", &CatalogMgr::records);
}

// Each call does one step. True asks to be called again later, which gives the list time to
// animate between the two clicks; step -1 is the finished state, and later calls then return
// false.
bool CatalogOpenRoutine::MoveNext()
{
    switch (step)
    {
    case 0:
        if (!OpenGroup())
        {
            step = -1;
            return false;
        }
        step = 1;
        return true;
    case 1:
        // The wait for the list's animation, one frame at a time.
        if (ListBusy(CatalogMgr::GetWindow57()))
            return true;
        step = -1;
        SelectEntry();
        return false;
    default:
        return false;
    }
}

// Clicks the asked line through the view that shows it now. The result is true even when no active
// view shows that line: nothing is clicked then, and the routine still goes on to its second step.
bool CatalogOpenRoutine::OpenGroup()
{
    CatalogMgr* mgr = CatalogMgr::get_Instance();
    CatalogListView* window = CatalogMgr::GetWindow57();
    if (mgr->GetItemCount() == 0 || groupRow >= mgr->GetEntries()->GetCount() || window == nullptr ||
        window->GetViewCount() == 0)
        return false;
    for (int32_t v = 0; v < window->GetViewCount(); ++v)
    {
        if (!window->IsViewActive(v) || window->GetViewDataIndex(v) != groupRow)
            continue;
        BoardMenu::Click(mgr->GetItem(groupRow), window->GetView(v));
        break;
    }
    return true;
}

void CatalogOpenRoutine::SelectEntry()
{
    CatalogMgr* mgr = CatalogMgr::get_Instance();
    const BoardMenuItems* items = mgr->GetMenuItems();
    // Entry lines exist only while their group is open, so an entry whose group did not open ends
    // the routine without a selection.
    if (BoardMenu::Find(items, BoardMenuItem::kEntryLine, static_cast<uint16_t>(entryId)) < 0)
        return;
    CatalogListView* window = CatalogMgr::GetWindow57();
    if (window == nullptr)
        return;
    // The row is found by id alone, either kind, as the list's own walk does.
    const int32_t row = BoardMenu::Find(items, 0, static_cast<uint16_t>(entryId));
    for (int32_t v = 0; v < window->GetViewCount(); ++v)
    {
        if (!window->IsViewActive(v) || window->GetViewDataIndex(v) != row)
            continue;
        const int32_t entryRow = BoardMenu::Find(items, BoardMenuItem::kEntryLine, static_cast<uint16_t>(entryId));
        BoardMenu::Click(mgr->GetItem(entryRow), window->GetView(v));
        return;
    }
}

void CatalogOpenRoutine::RegisterClass(Runtime::ClassBuilder<CatalogOpenRoutine>& builder)
{
    builder.Field("groupRow", &CatalogOpenRoutine::groupRow);
    builder.Field("entryId", &CatalogOpenRoutine::entryId);
    builder.Field("step", &CatalogOpenRoutine::step);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&CatalogOpenRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&CatalogOpenRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void RegisterCatalogClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations below, so a call that comes back here during them returns at
    // once.
    s_Registered = true;
    RegisterBoardMenuClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<CatalogRecord>(game, "", "CatalogRecord");
    Runtime::RegisterValueType<CatalogIndexEntry>(game, "", "CatalogIndexEntry");
    Runtime::RegisterClass<CatalogMgr, System::Object>(game, "", "CatalogMgr");
    Runtime::RegisterClass<CatalogOpenRoutine, System::Object>(game, "", "CatalogOpenRoutine", Runtime::kClassPublic | Runtime::kClassSealed);
}
