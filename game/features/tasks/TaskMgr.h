// TaskMgr: the manager behind the task window (window 109), a plain singleton. Built so far: the
// point tiers of tier table 6 (one TierEntry per tier in table order, up to the first tier of
// target 0), the per-tier values (one per tier action id, GameConst::PaidActionIds, 62 to 73; 0
// until their prices are read), and the page of four tiers the points reach: page points / 100
// - 1 (0 below 200 points), lowered until the tiers reach the page, then moved back to the page
// of the first unclaimed tier before it. Pages and tier positions stay inside the tier list: a position past the values
// reads 0 and the page never starts past the last tier.
//
// The task lists: the current list is a TaskEntry per row of the daily task table's current list
// (the rows of category 1, TaskTables::GetTaskRowsA) followed by the tasks the last 4/17 named
// that those rows do not list already (a task is listed, and its points counted, once), those the
// player may see (privilege at least the row's value8, level at least its value6), in task
// order (windows not all passed first, not done first, tasks with windows first, open now
// first, then by the window's start against the server hour, the schedule kind's weight, the
// larger id). The points are the value9 bytes of the done tasks. The counters the counter tasks
// read (condition type 16: width 8, 16 or 32 by p0 1, 2 or 3, key the low byte of p1) are asked
// for in three groups (4/106, 4/114, 4/119); once every group answered, each done task whose
// done flag the player lacks is reported (4/18 {task id}) and the ready callback runs while
// window 109 is visible; with no counter to ask for, that happens at once. The second and third
// lists are a TaskEntry per row of categories 10 and 20 (GetTaskRowsB, GetTaskRowsC), in table
// order, neither filtered nor sorted. 4/17 goes out at most once a game day (the day changing at 06:00).
// A taken claim (4/18 answered 1) raises ClaimChanges, which window 109 hears while shown.
// Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"

#include "game/data/records/TaskTableRows.h"

#include <cstdint>

class TaskEntry;
class TierEntry;
struct Packet;
struct PacketReader;
struct ShortVarEntry;
struct IntVarEntry;
struct PairVarEntry;

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace Collections::Generic
} // namespace System

using TaskList = System::Collections::Generic::List<TaskEntry*>;

// The change event of a tier claim the server took.
struct TaskClaimChange
{
};

class TaskMgr final : public Singleton<TaskMgr>
{
public:
    static constexpr uint16_t kTierTable = 6;
    static constexpr int32_t kTiersPerPage = 4;
    // The paid action of tier i: entry i of the game's paid action ids (62 to 73); 0 past them.
    static int32_t TierActionId(int32_t index);
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kTaskDataSubtype = 17;
    static constexpr uint8_t kDoneSubtype = 18;
    static constexpr uint8_t kClaimSubtype = 19;
    static constexpr int32_t kWindowId = 109;
    static constexpr int32_t kDayStartHour = 6;

    TaskMgr();

    // The tier list rebuilt from tier table 6.
    void RebuildTiers();
    int32_t GetTierCount() const;
    TierEntry* GetTier(int32_t index) const;
    // The tiers of the page the points reach (four places, null where no tier is); the page is
    // stored.
    System::ArrayOf<TierEntry*>* GetTierPageFor(uint16_t points);
    int32_t GetTierPage() const { return tierPage; }
    int32_t GetPageBase() const { return tierPage * 100; }
    // The value of a tier position (0 outside the values).
    uint32_t GetTierValue(int32_t index) const;
    void SetTierValue(int32_t index, uint32_t value);
    void Reset();

    // The server counters the counter tasks read, by width (8, 16 or 32 bits) and key; a width
    // outside those stores nothing and finds nothing.
    void StoreCounter(int32_t width, uint8_t key, uint32_t value);
    bool TryGetCounter(int32_t width, uint8_t key, uint32_t& value) const;

    // ---- The task lists.
    TaskList* BuildCurrentTasks() const;
    TaskList* BuildTasksB() const;
    TaskList* BuildTasksC() const;
    uint16_t GetTotalPoints() const;
    static bool IsTaskVisible(const TaskEntry* task);
    static int32_t GetTierWeight(uint8_t scheduleKind);
    // -1 when a lists before b, 1 when after, 0 for neither.
    static int32_t CompareTasks(const TaskEntry* a, const TaskEntry* b);
    int32_t GetServerTaskCount() const;

    // ---- Requests and replies.
    // Keeps the callback; sends 4/17 the first time and once the day of month changed past 05:59
    // (server time), else reloads the counters only.
    void RequestTaskData(void (*ready)());
    int32_t GetLastRequestDay() const { return lastRequestDay; }
    // The server's tasks: one entry per row in order, then the counter keys and their loads.
    void OnTaskData(const TaskTableRow* rows, int32_t count);
    // 4/17: a count byte, then that many task ids (bounded by the bytes left); ids without a row
    // of the daily task table are left out.
    static void OnTaskDataMessage(Packet& packet);
    // 4/19, a tier's claim: a code byte; code 1 redraws the slots of window 109 while it is
    // registered as its class and visible; an empty body and other codes do nothing.
    static void OnClaimMessage(Packet& packet);
    static void RegisterHandlers();
    void Refresh(bool rebuildKeys);
    void RefreshAll() { Refresh(true); }
    void RebuildCounterKeys();
    void LoadCounters();
    // The keys of a group (0: 8-bit, 1: 16-bit, 2: 32-bit); null outside 0-2.
    System::ArrayOf<uint8_t>* GetCounterKeys(int32_t group) const;
    bool AllKeysLoaded() const { return keysLoaded[0] && keysLoaded[1] && keysLoaded[2]; }
    void OnByteCounters(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* values);
    void OnShortCounters(bool ok, System::Collections::Generic::Dictionary<uint8_t, ShortVarEntry>* values);
    void OnLongCounters(bool ok, System::Collections::Generic::Dictionary<uint8_t, IntVarEntry>* values);
    void OnCountersReady();
    void ReportDoneTasks();
    // The page of the player's points (GetTierPageFor of the total), after asking for the tier
    // prices.
    System::ArrayOf<TierEntry*>* GetTierPageTiers();
    // The prices of the tier actions (62 to 73, not forced); once known each tier's value is its
    // action's cost amount.
    void RequestTierPrices();
    void OnTierPrices(bool ok, System::ArrayOf<int32_t>* ids);
    // Whether window 109 is visible, for the ready callback (installed by the window; unset: not
    // visible).
    static void SetWindowVisibleSource(bool (*source)()) { s_WindowVisible = source; }

    // The tier window 109 last picked and whether its price is bought without asking.
    TierEntry* GetSelectedTier() const { return selectedTier; }
    void SetSelectedTier(TierEntry* tier) { selectedTier = tier; }
    bool GetSkipConfirm() const { return skipConfirm; }
    void SetSkipConfirm(bool value) { skipConfirm = value; }

    static void RegisterClass(Runtime::ClassBuilder<TaskMgr>& builder);

    HubChannel<TaskClaimChange>& ClaimChanges() { return claimChanges; }

private:
    void CounterGroupLoaded(int32_t group);

    HubChannel<TaskClaimChange> claimChanges;

    System::Collections::Generic::List<TaskEntry*>* serverTasks = nullptr;
    System::ArrayOf<uint8_t>* counterKeys[3] = {};
    bool keysLoaded[3] = {};
    void (*readyCallback)() = nullptr;
    int32_t lastRequestDay = 0;
    static inline bool (*s_WindowVisible)() = nullptr;

    static constexpr int32_t kCounterKeys = 256;
    // Rows 0, 1, 2: the 8-, 16- and 32-bit counters.
    uint32_t counters[3][kCounterKeys] = {};
    bool counterPresent[3][kCounterKeys] = {};

    System::Collections::Generic::List<TierEntry*>* tiers = nullptr;
    System::ArrayOf<uint32_t>* tierValues = nullptr;
    int32_t tierPage = 0;
    TierEntry* selectedTier = nullptr;
    bool skipConfirm = false;
};

// Registers the manager's classes in the game's assembly; later calls do nothing.
void RegisterTaskClasses();
