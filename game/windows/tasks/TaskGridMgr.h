// TaskGridMgr: the manager of the task grids of window 90, a plain singleton. Built so far: the
// task record, the evaluation of one task against the condition value cache (-2 no task, -1
// value not loaded, 0 in progress, 1 claimable, 2 claimed), the display order of a column's
// tasks (claimable first, then in progress or not loaded, claimed last; each group in the order
// met), the remote value of 15/101 stored for condition kind 10, and the claim request (15/4
// {key / 100, (key % 100) / 10, 1, key % 10}) with its reply. The grids themselves (built from
// the group-15 entries 22 and 65 and the rule and tier tables), the window and the main
// screen's markers come with window 90. Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/windows/tasks/ConditionValueCache.h"

#include <cstdint>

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

class TaskGridMgr final : public Singleton<TaskGridMgr>
{
public:
    static constexpr uint8_t kGroup = 15;
    static constexpr uint8_t kClaimSubtype = 4;
    static constexpr uint8_t kRemoteSubtype = 101;

    TaskGridMgr();

    ConditionValueCache* GetConditionCache() const { return conditionCache; }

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
    void ClearPending() { pendingClaimKey = 0; }

    static void RegisterClass(Runtime::ClassBuilder<TaskGridMgr>& builder);

private:
    ConditionValueCache* conditionCache = nullptr;
    uint16_t pendingClaimKey = 0;
};

// Registers the task grid's classes (and the condition cache's); later calls do nothing.
void RegisterTaskGridClasses();
