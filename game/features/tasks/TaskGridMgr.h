// TaskGridMgr: the manager of the task grids of window 90, a plain singleton. It keeps two grids,
// one per group-15 entry (22 and 65), of 5 rows (stages) by 3 columns, each cell the tasks of
// that stage and column by their 16-bit key (stage key * 100 + column * 10 + index). A grid is
// built when its entry arrives (ActivityMgr's entry cache): the entry's definition row is the
// stage's rule (its amounts: [0] the counter the entry's own tasks start from, [3..7] the rule
// ids of the five rows), its link row the entry's own tasks; each row's rule (the definition of
// that id) gives the row's stage key, its tier table (the rule's link row: 30 tiers, ten a
// column) and its columns' conditions (amounts 0-8, three a column).
//
// A task is evaluated against the condition value cache (-2 no task, -1 value not loaded, 0 in
// progress, 1 claimable, 2 claimed); a row's statuses list each column's tasks claimable first,
// then in progress or not loaded, claimed last (each group in the order met); only rows below
// the stage entry's key (the low 16 bits of its record's value: the stage reached) are
// evaluated. The main screen's notices follow the rows that hold a claimable task; claims are
// 15/4 {key / 100, (key % 100) / 10, 1, key % 10} (a task) and 15/4 {entry id} (the stage); the
// remote value of 15/101 is stored for condition kind 10.
//
// Window 90's class and the main screen's notice objects are not reached from here: the window
// and the main screen install TaskGridView's hooks; an unset hook reads "no" (the grid feature
// closed, no window, notices off) and does nothing. Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/tasks/ConditionValueCache.h"

#include <cstdint>

class ActivityEntry;

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

struct GridTask
{
    static constexpr int32_t kNoTask = -2;
    static constexpr int32_t kNotLoaded = -1;
    static constexpr int32_t kInProgress = 0;
    static constexpr int32_t kClaimable = 1;
    static constexpr int32_t kClaimed = 2;

    uint8_t kind;
    uint8_t parameter;
    uint8_t subId;
    uint16_t key;
    System::String* description;
    uint16_t rewardPackageId;
    // [0] the current value, [1] the target.
    System::ArrayOf<int32_t>* values;
    uint16_t claimId;
    int32_t state;

    // Empty: zeros, the empty text and a new two-element value array.
    static GridTask Empty();
    int32_t GetTarget() const;

    static void RegisterClass(Runtime::ClassBuilder<GridTask>& builder);
};

struct TaskStatus
{
    uint16_t key;
    uint8_t claimable;

    static void RegisterClass(Runtime::ClassBuilder<TaskStatus>& builder);
};

// The loaded stage entry: the entry, its id, its link row's key, its amounts 0, 1, 2 and 9 and
// the rule ids of the five rows (amounts 3 to 7). Reset clears every field and zeroes the rule
// ids in place.
struct StageInfo
{
    static constexpr int32_t kRowCount = 5;

    ActivityEntry* entry;
    uint16_t entryId;
    uint16_t tierRowId;
    uint32_t counterId;
    uint32_t value1;
    uint32_t value2;
    uint32_t value9;
    System::ArrayOf<uint32_t>* ruleIds;

    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<StageInfo>& builder);
};

// The main screen's notice objects the grids switch.
enum class TaskGridNotice : int32_t
{
    MarkerA,
    MarkerB,
    // The notices of main screen buttons 11 (entry 22) and 33 (entry 65).
    Button11,
    Button33,
};

// What window 90 and the main screen let the manager ask of them.
struct TaskGridView
{
    // The feature switch of the grids (closed: nothing is requested).
    bool (*isGridOpen)() = nullptr;
    // Window 90: alive (registered and not destroyed), its preparation, its day dots and its
    // task list from a line.
    bool (*isWindowAlive)() = nullptr;
    bool (*isWindowVisible)() = nullptr;
    void (*prepareWindow)() = nullptr;
    void (*refreshDots)() = nullptr;
    void (*refreshList)(int32_t firstLine) = nullptr;
    // The main screen (window 2) while loaded.
    bool (*isNoticeActive)(TaskGridNotice notice) = nullptr;
    void (*setNoticeActive)(TaskGridNotice notice, bool active) = nullptr;
    bool (*isButtonEnabled)(int32_t buttonId) = nullptr;
};

using TaskCell = System::Collections::Generic::Dictionary<uint16_t, GridTask>;

class TaskGridMgr final : public Singleton<TaskGridMgr>
{
public:
    static constexpr uint8_t kGroup = 15;
    static constexpr uint8_t kClaimSubtype = 4;
    static constexpr uint8_t kRemoteSubtype = 101;
    static constexpr int32_t kWindowId = 90;
    static constexpr uint16_t kFirstGrid = 22;
    static constexpr uint16_t kSecondGrid = 65;
    static constexpr int32_t kRowCount = StageInfo::kRowCount;
    static constexpr int32_t kColumnCount = 3;
    static constexpr int32_t kTasksPerColumn = 10;
    static constexpr int32_t kStatusCount = kColumnCount * kTasksPerColumn;
    static constexpr uint16_t kRemoteValueId = 18;
    static constexpr uint8_t kRemoteValueKind = 2;

    TaskGridMgr();

    ConditionValueCache* GetConditionCache() const { return conditionCache; }

    // ---- Loading.
    // Nothing while the grid feature is closed or busy; else asks for the entry of the current
    // grid (22 when loadOther, else 65, unless a window open is waiting, which keeps its grid).
    void RequestGrid(bool loadOther);
    void RequestBoth() { RequestGrid(true); }
    // Opens window 90 on the grid once its entry arrives (a wait entry around the request).
    void OpenGrid(uint16_t gridId);
    bool IsBusy() const;
    void OnGridEntry(bool success, ActivityEntry* entry);
    // Window 90's preparation, an empty dictionary in every empty cell, no claim pending.
    void PrepareWindow();
    // Back to the constructed state, except the condition cache and the grid cells.
    void Reset();

    // ---- Reading (the current grid).
    const StageInfo& GetStageInfo() const { return stageInfo; }
    static uint16_t GetEntryKey(const ActivityEntry* entry);
    // The entry's own tasks in the order stored.
    System::ArrayOf<GridTask>* GetEntryTasks() const;
    uint16_t GetCurrentGrid() const { return currentGrid; }
    int32_t GetCellCount(int32_t row, int32_t column) const;
    GridTask GetTask(int32_t row, int32_t column, int32_t index) const;
    GridTask GetTaskByKey(int32_t row, int32_t column, uint16_t key) const;
    GridTask FindTask(uint16_t key) const;
    void UpdateTask(uint16_t key, const GridTask& task);
    void StoreTask(int32_t row, int32_t column, uint16_t key, const GridTask& task);
    // Null when the row has none.
    System::ArrayOf<uint32_t>* GetRowTargets(int32_t row) const;
    System::ArrayOf<TaskStatus>* GetRowStatuses(int32_t row) const;

    // Evaluates the row's tasks of the current grid's cells and stores its 30 statuses (ten a
    // column, in display order); nothing for a row outside 0-4.
    void BuildRow(uint16_t gridId, int32_t row);
    bool RowHasClaimable(uint16_t gridId, int32_t row);
    // Marker A (grid 22) or B (grid 65) on exactly when a row of the current grid holds a
    // claimable task.
    void UpdateGridNotice(uint16_t gridId);

    // ---- The main screen's notices.
    static bool IsMarkerAActive();
    static void SetMarkerA(bool active);
    static bool IsMarkerBActive();
    static void SetMarkerB(bool active);
    // Button 11's notice shows only while button 12 is enabled, button 33's while button 34 is.
    static bool IsButtonNoticeActive22();
    static void SetButtonNotice22(bool active);
    static bool IsButtonNoticeActive65();
    static void SetButtonNotice65(bool active);

    static void InstallView(const TaskGridView& view);
    static TaskGridView GetView();
    static void ClearView();

    // Writes the task's current value and state; refresh re-measures counts and re-asks fetches.
    void EvaluateTask(GridTask& task, bool refresh);
    // The display order of tasks met in `states` order: the positions of the states given.
    static void OrderStatuses(const int32_t* states, int32_t count, int32_t* order);

    static void RequestRemoteValue(uint16_t valueId, uint8_t kind);
    void StoreRemoteValue(uint16_t valueId, uint16_t value);
    void ClaimTask(uint16_t key);
    // An odd code claims task code / 10 unless a claim is waiting.
    void OnTaskButton(int32_t code);
    uint16_t GetPendingClaimKey() const { return pendingClaimKey; }
    // The final reward of the stages: 15/4 {the stage entry's id}.
    void ClaimFinalReward();
    // A successful claim marks the pending task claimed and refreshes window 90; with no claim
    // pending (a reply nothing here asked for) no cell changes, window 90 still refreshes.
    void OnClaimReply(bool success);
    void ClearPending()
    {
        pendingClaimKey = 0;
        loading = false;
    }
    void RefreshWindowList(bool refresh);
    // The group-15 claim replies (15/4) that concern the grids: an accepted stage claim (value 22
    // or 65) refreshes window 90's list, an accepted task claim (the stage key of a row: 23-27,
    // 66-70) goes to OnClaimReply; other values do nothing. A refused claim clears the pending
    // claim while window 90 is visible.
    static void OnClaimAccepted(uint16_t value);
    static void OnClaimRefused();

    static void RegisterClass(Runtime::ClassBuilder<TaskGridMgr>& builder);

private:
    static void OnGridEntryAnswer(System::Object* target, bool found, ActivityEntry* entry);
    // The cell of the grid (22, else 65); null outside the grid.
    TaskCell* CellOf(uint16_t gridId, int32_t row, int32_t column) const;
    TaskCell* CurrentCell(int32_t row, int32_t column) const { return CellOf(currentGrid, row, column); }
    void FillEntryTasks(const ActivityEntry* entry);
    void FillRow(int32_t row);

    // Cells row by row, three a row.
    System::ArrayOf<TaskCell*>* grid22 = nullptr;
    System::ArrayOf<TaskCell*>* grid65 = nullptr;
    ConditionValueCache* conditionCache = nullptr;
    System::Collections::Generic::Dictionary<int32_t, System::ArrayOf<uint32_t>*>* rowTargets = nullptr;
    System::Collections::Generic::Dictionary<int32_t, System::ArrayOf<TaskStatus>*>* rowStatuses = nullptr;
    uint16_t pendingClaimKey = 0;
    StageInfo stageInfo{};
    TaskCell* entryTasks = nullptr;
    bool loading = false;
    bool openWhenLoaded = false;
    uint16_t currentGrid = 0;
    bool loadOther = false;
};

// The event task manager of window 90 and its task record go by these names too.
using EventTaskMgr = TaskGridMgr;
using EventTask = GridTask;

// Registers the task grid's classes (and the condition cache's); later calls do nothing.
void RegisterTaskGridClasses();
