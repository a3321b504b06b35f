// OrderedTableRoutine: DataMgr::LoadTablesInOrderRoutine. State 0 holds the table bundle
// loaded and runs the content-address lookup (ResPath::FetchServerList) as a nested routine;
// states 1 to 11 each start one load of StartupTables::OrderedSteps and wait for it; state 12
// releases the bundle and ends. It neither resets nor tests the loaded-table count and never
// sets tablesLoaded. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class DataMgr;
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

class OrderedTableRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr int32_t kLoadCount = 11;

    OrderedTableRoutine() {}
    // steps: 11 tables (the list outlives the routine).
    OrderedTableRoutine(DataMgr* owner, const TableLoadStep* steps) : data(owner), list(steps) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<OrderedTableRoutine>& builder);

private:
    DataMgr* data = nullptr;
    const TableLoadStep* list = nullptr;
    System::String* bundleName = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
};
