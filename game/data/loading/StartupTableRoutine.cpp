/*
 * Loads the startup tables in three phases: the first kAwaitedLoads one at a time, the rest in
 * batches without waiting for them, then a repeated test until every table is counted or the wait
 * limit runs out. StartLoad records each load in loads and the time of the latest start; Test
 * compares the owner's count with the expected total and uses those records to name what is
 * absent. The bundle is retained in state 0 and released by whichever outcome Test reaches.
 */
#include "game/data/loading/StartupTableRoutine.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Time.h"
#include "game/data/DataMgr.h"
#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/loading/TableLoadStep.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Shared by all instances and read at each test, so a new limit also applies to a routine already
// running.
float s_StartupWaitLimit = StartupTableRoutine::kDefaultWaitLimit;
constexpr int32_t kStartupLoadCount = static_cast<int32_t>(DataMgr::kStartupTableCount);
} // namespace

StartupTableRoutine::StartupTableRoutine(DataMgr* owner, const TableLoadStep* steps)
    : data(owner), list(steps), loads(System::ArrayOf<TableLoadRoutine*>::New(kStartupLoadCount))
{
}

void StartupTableRoutine::SetWaitLimit(float seconds)
{
    s_StartupWaitLimit = seconds;
}

// Null means either an index out of range or a load not started yet.
TableLoadRoutine* StartupTableRoutine::GetLoad(int32_t index) const
{
    return index >= 0 && index < loads->GetLength() ? (*loads)[index] : nullptr;
}

TableLoadRoutine* StartupTableRoutine::StartLoad(int32_t index)
{
    const TableLoadStep& step = list[index];
    TableLoadRoutine* load = step.create(data, System::String::NewUtf8(step.assetName));
    (*loads)[index] = load;
    // Overwritten by each start, so the wait limit runs from the last load started and not from
    // the beginning of the routine.
    lastStartTime = NuvraEngine::Time::get_time();
    lastRecord = CoroutineMgr::StartRoutine(load);
    return load;
}

std::vector<std::string> StartupTableRoutine::GetUncountedNames() const
{
    std::vector<std::string> names;
    for (int32_t index = 0; index < kStartupLoadCount; ++index)
    {
        const TableLoadRoutine* load = (*loads)[index];
        if (load == nullptr || !load->IsCounted())
            names.push_back(list[index].assetName);
    }
    return names;
}

// Ended does not mean loaded: a load can reach state -1 without being counted, which is what
// GetUncountedNames reports. A slot not started yet makes this false.
bool StartupTableRoutine::AllLoadsEnded() const
{
    for (int32_t index = 0; index < kStartupLoadCount; ++index)
    {
        const TableLoadRoutine* load = (*loads)[index];
        if (load == nullptr || load->GetState() != -1)
            return false;
    }
    return true;
}

bool StartupTableRoutine::MoveNext()
{
    const int32_t acting = state;
    state = -1;
    if (acting == 0)
    {
        // Must come before the first load, since Test looks for an exact match and counts left
        // from an earlier run would spoil it.
        data->loadedTableCount = 0.0f;
        bundleName = System::String::NewUtf8(kTableBundleName);
        ResUpdateMgr::Retain(bundleName);
    }
    // State 0 falls through to here after its setup and starts load 0 in the same call. Yielding
    // the coroutine makes the next load wait for this one.
    if (acting >= 0 && acting < kAwaitedLoads)
    {
        StartLoad(acting);
        current = lastRecord->get_Coroutine();
        state = acting + 1;
        return true;
    }
    if (acting >= kAwaitedLoads && acting < kTestState)
    {
        // The first batch state gives first = kAwaitedLoads, the next one kAwaitedLoads +
        // kLoadsPerFrame, and so on. end is capped at the table count so that a short last batch
        // stays inside list and loads.
        const int32_t first = kAwaitedLoads + (acting - kAwaitedLoads) * kLoadsPerFrame;
        const int32_t end = first + kLoadsPerFrame < kStartupLoadCount ? first + kLoadsPerFrame : kStartupLoadCount;
        for (int32_t index = first; index < end; ++index)
            StartLoad(index);
        if (end < kStartupLoadCount)
        {
            current = nullptr;
            state = acting + 1;
            return true;
        }
        // The last batch is tested in the same call. state is still -1 here, and Test sets it
        // again only if more waiting is needed.
        return Test();
    }
    if (acting == kTestState)
        return Test();
    return false;
}

bool StartupTableRoutine::Test()
{
    // Checked before the time limit, so a full count wins even when the limit has passed. The flag
    // is set and the bundle released before TellTablesLoaded, so whoever is told already finds
    // tablesLoaded true.
    if (data->loadedTableCount == DataMgr::kStartupTableCount)
    {
        data->tablesLoaded = true;
        ResUpdateMgr::Release(bundleName);
        DataMgr::TellTablesLoaded();
        return false;
    }
    // With a limit of 0 the first incomplete test gives up. This end names each uncounted table in
    // the log, leaves tablesLoaded as it was and tells nobody.
    if (NuvraEngine::Time::get_time() - lastStartTime >= s_StartupWaitLimit)
    {
        for (const std::string& name : GetUncountedNames())
        {
            const std::string text = std::string(kNotLoadedPrefix) + name + "\"";
            ReportEngineMessage(text.c_str(), 0, "", 0, kLogError);
        }
        ResUpdateMgr::Release(bundleName);
        return false;
    }
    // Yields null and returns to the same state, so the test is repeated each time the routine is
    // resumed.
    current = nullptr;
    state = kTestState;
    return true;
}

void StartupTableRoutine::RegisterClass(Runtime::ClassBuilder<StartupTableRoutine>& builder)
{
    builder.Field("data", &StartupTableRoutine::data);
    builder.Field("bundleName", &StartupTableRoutine::bundleName);
    builder.Field("loads", &StartupTableRoutine::loads);
    builder.Field("current", &StartupTableRoutine::current);
    builder.Field("state", &StartupTableRoutine::state);
    builder.Field("lastRecord", &StartupTableRoutine::lastRecord);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&StartupTableRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&StartupTableRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
