// StartupTableRoutine: DataMgr::LoadTablesRoutine, the start-up loading of the 77 tables of a
// list (StartupTables::Steps by default). One step per frame at most:
// - state 0 zeroes DataMgr's loaded-table count, holds the table bundle loaded (KeepBundle) and
//   starts the first load, states 1 and 2 the next two; each yields the load's engine coroutine,
//   so a load starts only after the one before has ended, whatever its outcome;
// - states 3 to 9 start the next ten loads each without waiting and yield nothing; state 10
//   starts the last four and makes the first test in the same step;
// - the test (state 11, once a frame): at a count of exactly 77 it sets tablesLoaded, releases
//   the bundle and ends. A count still short when the wait limit (game time since the last load
//   started; SetWaitLimit, 60 s by default) has passed logs an error naming each load that was
//   not counted, releases the bundle and ends with tablesLoaded false.
// Dispose finishes it; Reset is refused. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class CoroutineEx;
class DataMgr;
class TableLoadRoutine;
struct TableLoadStep;
namespace Runtime
{
template <class T>
class ClassBuilder;
}
namespace System
{
class String;
}

class StartupTableRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr int32_t kAwaitedLoads = 3;
    static constexpr int32_t kLoadsPerFrame = 10;
    static constexpr int32_t kTestState = 11;
    static constexpr float kDefaultWaitLimit = 60.0f;
    static constexpr const char* kTableBundleName = "tables";
    static constexpr const char* kNotLoadedPrefix = "Table not loaded in time: \"";

    StartupTableRoutine() {}
    // steps: 77 tables (the list outlives the routine).
    StartupTableRoutine(DataMgr* owner, const TableLoadStep* steps);

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Dispose() { state = -1; }
    int32_t GetState() const { return state; }
    // The loads started so far, in list order (null beyond).
    TableLoadRoutine* GetLoad(int32_t index) const;
    // The list's asset names of the loads not counted (not started, running or failed), in
    // list order.
    std::vector<std::string> GetUncountedNames() const;
    // Every load was started and has ended.
    bool AllLoadsEnded() const;

    static void SetWaitLimit(float seconds);

    static void RegisterClass(Runtime::ClassBuilder<StartupTableRoutine>& builder);

private:
    TableLoadRoutine* StartLoad(int32_t index);
    bool Test();

    DataMgr* data = nullptr;
    const TableLoadStep* list = nullptr;
    System::String* bundleName = nullptr;
    System::ArrayOf<TableLoadRoutine*>* loads = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
    // The record of the last load started (its engine coroutine is what an awaited load yields).
    CoroutineEx* lastRecord = nullptr;
    float lastStartTime = 0.0f;
};
