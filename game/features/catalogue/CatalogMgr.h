// CatalogMgr: the data of window 57: a catalogue of titled text entries from one table, shown
// as collapsible group lines with their entry lines beneath, and the title and body of the
// selected entry. BuildIndex makes one group entry per run of rows of the same group (a group
// that comes back after another adds a second entry; Open lists each group once) and one entry
// per row, its entry id being its position in table order (the row with id entry id + 1). Open
// lists the closed groups and starts CatalogOpenRoutine, which opens the asked group row and,
// once the list's animation has stopped, selects the asked entry, as clicks would. Clicks are
// dropped while the list animates; the selection survives reopening until ClearSelection (window
// 57 clears it when it hides). Window 57 installs itself
// while it is loaded. The table comes from the table bundle's "TopicBookTable" file, which its
// start-up load (TableLoad) reads and indexes. Plain singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstddef>
#include <cstdint>

class CoroutineEx;
class TableFileLoad;

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
} // namespace Collections::Generic
} // namespace System

// One catalogue row, keyed by its id (ids run from 1 in table order).
struct CatalogRecord
{
    uint16_t id = 0;
    uint32_t groupNameTextId = 0;
    uint8_t group = 0; // counted from 1
    uint32_t titleTextId = 0;
    uint32_t bodyTextId = 0;

    bool operator==(const CatalogRecord&) const = default;
    bool Equals(const CatalogRecord& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<CatalogRecord>& builder);
};

using CatalogTable = System::Collections::Generic::Dictionary<uint16_t, CatalogRecord>;

struct CatalogIndexEntry
{
    uint16_t Group = 0; // counted from 0
    uint16_t Index = 0;
    uint32_t TextId = 0;

    bool operator==(const CatalogIndexEntry&) const = default;
    bool Equals(const CatalogIndexEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<CatalogIndexEntry>& builder);
};

using CatalogIndex = System::Collections::Generic::List<CatalogIndexEntry>;

// Window 57 as the manager drives it: its list (line views with their data index) and detail.
class CatalogListView : public BoardListView
{
public:
    // The list's line count to GetItemCount and every visible line refilled.
    virtual void RefreshList() = 0;
    // Title and body from GetTitle and GetBody.
    virtual void RefreshDetail() = 0;
    virtual int32_t GetViewCount() = 0;
    virtual System::Object* GetView(int32_t index) = 0;
    virtual bool IsViewActive(int32_t index) = 0;
    virtual int32_t GetViewDataIndex(int32_t index) = 0;
};

class CatalogMgr final : public Singleton<CatalogMgr>
{
public:
    CatalogMgr();

    // The catalogue table file: an int32 row count, then per row u16 id, u32 group name text id,
    // byte group, u32 title text id, u32 body text id, little-endian, nothing after the last row.
    // Null for a count the bytes cannot hold, a short row, trailing bytes or a repeated id.
    static CatalogTable* ReadTable(const uint8_t* bytes, size_t length);
    // The table file of the table bundle, read at start-up by TableLoad's load.
    static constexpr const char* kTableName = "TopicBookTable";
    static TableFileLoad* TableLoad();
    // The load's reader: the file's table indexed (BuildIndex); a refused file writes one error
    // line naming the table and leaves the index as it was.
    static bool ReadTableFile(int32_t table, const uint8_t* bytes, size_t length);

    void BuildIndex(CatalogTable* table);
    // args[0] the group row, args[1] the entry id; fewer raises the index error.
    CoroutineEx* OpenWithArgs(System::ArrayOf<int32_t>* args);
    CoroutineEx* OpenDefault() { return Open(0, 0); }
    CoroutineEx* Open(int32_t groupRow, int32_t entryId);
    // Open's first half: the closed group lines, the list refreshed; then the routine, unstarted.
    void ListGroups();
    System::Collections::IEnumerator* MakeOpenRoutine(int32_t groupRow, int32_t entryId);

    int32_t GetItemCount() const;
    BoardMenuItem GetItem(int32_t row) const;
    System::String* GetTitle() const;
    System::String* GetBody() const;
    // No entry selected (window 57 hidden): the detail is empty until the next selection.
    void ClearSelection();
    int32_t GetSelectedIndex() const { return selectedIndex; }
    CatalogRecord GetSelectedRecord() const { return selectedRecord; }
    CatalogIndex* GetGroups() const { return groups; }
    CatalogIndex* GetEntries() const { return entries; }
    BoardMenuItems* GetMenuItems() const { return menuItems; }
    // The record of the id; zeroed when missing.
    CatalogRecord GetCatalogRecord(uint16_t id) const;

    static CatalogListView* GetWindow57() { return s_Window; }
    static void SetWindow57(CatalogListView* window) { s_Window = window; }

    void OnGroupClick(System::Object* view, uint16_t groupId, uint8_t open);
    void OnEntryClick(System::Object* view, uint16_t entryId, uint8_t selected);

    static void RegisterClass(Runtime::ClassBuilder<CatalogMgr>& builder);

private:
    int32_t selectedIndex = -1;
    CatalogRecord selectedRecord{};
    BoardMenuItems* menuItems = nullptr;
    CatalogIndex* groups = nullptr;
    CatalogIndex* entries = nullptr;
    CatalogTable* records = nullptr;

    static inline CatalogListView* s_Window = nullptr;
};

// Opens a group row and then selects an entry, as the player's clicks would: step 0 clicks the
// active view whose data index is the group row and waits for the list's animation to stop;
// step 1 clicks the view of the entry's line. Ends at once on an empty list, a group row past
// the entries, or a window without views.
class CatalogOpenRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    CatalogOpenRoutine() {}
    CatalogOpenRoutine(int32_t row, int32_t entry) : groupRow(row), entryId(entry) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }
    int32_t GetStep() const { return step; }

    static void RegisterClass(Runtime::ClassBuilder<CatalogOpenRoutine>& builder);

private:
    bool OpenGroup();
    void SelectEntry();

    int32_t groupRow = 0;
    int32_t entryId = 0;
    int32_t step = 0;
};

// Registers the catalogue's classes in the game's assembly; later calls do nothing.
void RegisterCatalogClasses();
