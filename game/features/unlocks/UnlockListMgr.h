// UnlockListMgr: the left-hand list of window 44: collapsible group lines, each followed while
// open by the lines of its entries (tracked records). A group or an entry is listed once the
// player has unlocked it: its flag is set or, failing that, its counter exists. The list mode
// (1 or 2) picks which of a group's flags, counters and entry lists apply. OpenList rebuilds the
// groups and opens the group of the current entry (the record of the tracker slot window 51
// shows), marking that entry and the last line; clicks open and close groups (dropped while the
// scroll list animates) and select entries. Window 44 installs itself while it is loaded; the
// scroll list and the details go through it. Plain singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/boards/LeaderboardMgr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TableFileLoad;
class TrackedRecord;
class UnlockGroup;
class UnlockGroupTable;

namespace System
{
template <class T>
class ArrayOf;
}

// Window 44 as the manager drives it: its scroll list and the details of an entry.
class UnlockListWindow : public BoardListView
{
public:
    // The details of the entry's record (null when it has none).
    virtual void ShowDetails(TrackedRecord* record) = 0;
};

class UnlockListMgr final : public Singleton<UnlockListMgr>
{
public:
    UnlockListMgr();

    static UnlockListWindow* GetWindow44() { return s_Window; }
    static void SetWindow44(UnlockListWindow* window) { s_Window = window; }
    // The record id of the tracker slot window 51 shows; 0 when it is empty or not loaded.
    static uint16_t GetCurrentEntryId();

    int32_t GetItemCount() const;
    BoardMenuItem GetItem(int32_t row) const;
    BoardMenuItems* GetMenuItems() const { return menuItems; }
    uint16_t GetSelectedId() const { return selectedId; }
    uint8_t GetListMode() const { return listMode; }
    System::ArrayOf<uint16_t>* GetOpenGroupIds() const { return openGroupIds; }

    void OpenList(uint8_t mode);
    void SwitchMode(uint8_t mode);
    void BuildGroups();
    void ExpandCurrent();
    void OnGroupClick(System::Object* line, uint16_t groupId, uint8_t open);
    void OnEntryClick(System::Object* line, uint16_t entryId, uint8_t state);

    static bool IsGroupUnlocked(const UnlockGroup* group, uint8_t mode);
    static bool IsEntryUnlocked(uint16_t entryId);

    // The groups (none until a table is set).
    void SetGroups(UnlockGroupTable* table) { groups = table; }

    static void RegisterClass(Runtime::ClassBuilder<UnlockListMgr>& builder);

private:
    UnlockGroup* FindGroup(uint16_t id) const;
    // Inserts the unlocked entries of the list right after the row, in list order; answers how
    // many. selected marks the entry line whose id it is.
    int32_t InsertEntries(int32_t row, System::ArrayOf<uint16_t>* ids, uint16_t selected);
    BoardItemCallback* GroupClick();
    BoardItemCallback* EntryClick();

    System::ArrayOf<uint16_t>* openGroupIds = nullptr;
    BoardMenuItems* menuItems = nullptr;
    uint16_t selectedId = 0;
    uint8_t listMode = 1;
    UnlockGroupTable* groups = nullptr;

    static inline UnlockListWindow* s_Window = nullptr;
};

// The start-up loads (TableFileLoad) of the list's two tables from the table bundle: the groups
// ("UnlockGroupTable", UnlockGroupTable::ReadTable; set as the list's groups) and the tracked
// records its entries are ("TrackedRecordTable", TrackedRecordTable::ReadTable; set as the
// tracker manager's records). A refused file leaves the manager's table as it was and the load
// uncounted. Main thread.
namespace UnlockTableFiles
{
constexpr const char* kGroups = "UnlockGroupTable";
constexpr const char* kRecords = "TrackedRecordTable";
constexpr int32_t kLoadCount = 2;

std::vector<TableFileLoad*> Loads();
// The readers the loads run (true when the file was read whole and stored).
bool ReadGroups(int32_t table, const uint8_t* bytes, size_t length);
bool ReadRecords(int32_t table, const uint8_t* bytes, size_t length);
} // namespace UnlockTableFiles

// Registers the unlock list's classes in the game's assembly; later calls do nothing.
void RegisterUnlockListClasses();
