/*
 * Measures tasks against a cache of condition values, orders them for display and sends claim
 * requests. EvaluateTask takes a value from the cache, writes it into the task and derives the
 * state; OrderStatuses sorts positions by such states. StoreRemoteValue feeds the same cache. One
 * pending key guards the button path: ClaimTask sets it, and OnTaskButton sends nothing until
 * ClearPending zeroes it.
 */
#include "game/windows/tasks/TaskGridMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/tasks/TaskMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

// Each call makes a new value array, but copying a GridTask copies only the pointer, so copies
// share one array and evaluating one changes the numbers seen through the other.
GridTask GridTask::Empty()
{
    GridTask task{};
    task.description = System::String::GetEmpty();
    task.values = System::ArrayOf<int32_t>::New(2);
    return task;
}

int32_t GridTask::GetTarget() const { return values == nullptr ? 0 : values->At(1); }

void GridTask::RegisterClass(Runtime::ClassBuilder<GridTask>& builder)
{
    builder.Field("kind", &GridTask::kind, Runtime::kFieldPublic);
    builder.Field("parameter", &GridTask::parameter, Runtime::kFieldPublic);
    builder.Field("subId", &GridTask::subId, Runtime::kFieldPublic);
    builder.Field("key", &GridTask::key, Runtime::kFieldPublic);
    builder.Field("description", &GridTask::description, Runtime::kFieldPublic);
    builder.Field("rewardPackageId", &GridTask::rewardPackageId, Runtime::kFieldPublic);
    builder.Field("values", &GridTask::values, Runtime::kFieldPublic);
    builder.Field("claimId", &GridTask::claimId, Runtime::kFieldPublic);
    builder.Field("state", &GridTask::state, Runtime::kFieldPublic);
}

void TaskStatus::RegisterClass(Runtime::ClassBuilder<TaskStatus>& builder)
{
    builder.Field("key", &TaskStatus::key, Runtime::kFieldPublic);
    builder.Field("claimable", &TaskStatus::claimable, Runtime::kFieldPublic);
}

TaskGridMgr::TaskGridMgr() { conditionCache = Runtime::New<ConditionValueCache>(); }

void TaskGridMgr::EvaluateTask(GridTask& task, bool refresh)
{
    if (task.key == 0)
    {
        task.state = GridTask::kNoTask;
        return;
    }
    if (task.values == nullptr)
        task.values = System::ArrayOf<int32_t>::New(2);
    const int32_t target = task.values->At(1);
    ConditionValue value{};
    // Kind 16 is looked up by parameter and subId, a nonzero parameter selects a count, and the
    // rest go by kind and target. That last lookup takes no refresh argument.
    if (task.kind == 16)
        value = conditionCache->GetFetched(16, task.parameter, task.subId, refresh);
    else if (task.parameter != 0)
        value = conditionCache->GetCount(task.kind, task.parameter, refresh);
    else
        value = conditionCache->GetValue(task.kind, target);
    // Written before the status test, so a task whose value is not loaded has its current value
    // overwritten too.
    task.values->At(0) = value.value;
    if (value.status == ConditionValue::kNotLoaded)
    {
        task.state = GridTask::kNotLoaded;
        return;
    }
    // The claim flag comes before the value, so a claimed task stays claimed even when its value
    // no longer meets the target. Kinds 1 and 14 need exactly 1. For kind 10 smaller is better and
    // 0 does not count: with target 100, value 40 is claimable, while 150 and 0 are in progress.
    if (PlayerDataMgr::get_Instance()->IsFlagSet(task.claimId))
        task.state = GridTask::kClaimed;
    else if (task.kind == 1 || task.kind == 14)
        task.state = value.value == 1 ? GridTask::kClaimable : GridTask::kInProgress;
    else if (task.kind == 10)
        task.state = value.value != 0 && target >= value.value ? GridTask::kClaimable : GridTask::kInProgress;
    else
        task.state = value.value >= target ? GridTask::kClaimable : GridTask::kInProgress;
}

// The order array needs room for count entries. States {0, 1, 2, 1} build it up as {0}, {1, 0},
// {1, 0, 2} and finally {1, 3, 0, 2}.
void TaskGridMgr::OrderStatuses(const int32_t* states, int32_t count, int32_t* order)
{
    int32_t claimable = 0;
    int32_t open = 0;
    int32_t placed = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // Insert at: after the claimable ones (state 1), after claimable and open ones (state
        // <= 0), or at the end (claimed).
        const int32_t at = states[i] == GridTask::kClaimable ? claimable : states[i] <= 0 ? claimable + open : placed;
        // Shifts from the back, so no entry is overwritten before it has moved.
        for (int32_t j = placed; j > at; --j)
            order[j] = order[j - 1];
        order[at] = i;
        ++placed;
        if (states[i] == GridTask::kClaimable)
            ++claimable;
        else if (states[i] <= 0)
            ++open;
    }
}

void TaskGridMgr::RequestRemoteValue(uint16_t valueId, uint8_t kind)
{
    PacketCodec::WriteByte(kind);
    PacketCodec::WriteUInt16(valueId);
    NetClient::Send(kGroup, kRemoteSubtype, false);
}

void TaskGridMgr::StoreRemoteValue(uint16_t valueId, uint16_t value)
{
    // The cache key joins the id and kind 10: id 7 is stored under 710.
    conditionCache->Set(valueId * 100 + 10, ConditionValue{10, value});
}

void TaskGridMgr::ClaimTask(uint16_t key)
{
    // Key 1234 is remembered and sent as 12, 3, 1, 4. Whether another claim is waiting is tested
    // in OnTaskButton, not here, so a direct call replaces the pending key.
    pendingClaimKey = key;
    PacketCodec::WriteUInt16(static_cast<uint16_t>(key / 100));
    PacketCodec::WriteByte(static_cast<uint8_t>((key % 100) / 10));
    PacketCodec::WriteByte(1);
    PacketCodec::WriteByte(static_cast<uint8_t>(key % 10));
    NetClient::Send(kGroup, kClaimSubtype, false);
}

void TaskGridMgr::OnTaskButton(int32_t code)
{
    // Code 12341 is odd and claims key 1234; 12340 is even and does nothing. A pending key of 0
    // means that no claim is waiting.
    if (code % 2 != 0 && pendingClaimKey == 0)
        ClaimTask(static_cast<uint16_t>(code / 10));
}

void TaskGridMgr::RegisterClass(Runtime::ClassBuilder<TaskGridMgr>& builder)
{
    builder.Field("conditionCache", &TaskGridMgr::conditionCache);
    builder.Field("pendingClaimKey", &TaskGridMgr::pendingClaimKey);
}

void RegisterTaskGridClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterConditionValueCacheClasses();
    RegisterTaskClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<GridTask>(game, "", "GridTask");
    Runtime::RegisterValueType<TaskStatus>(game, "", "TaskStatus");
    Runtime::RegisterClass<TaskGridMgr, System::Object>(game, "", "TaskGridMgr");
}
