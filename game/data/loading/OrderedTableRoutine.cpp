/*
 * Loads a fixed list of tables strictly in sequence, as a state machine that sets state to -1 on
 * entry and stores the next state only when it yields. The table bundle is retained before the
 * server list is fetched and released after the last load has been waited for. Whether a load
 * succeeded is not looked at, so the sequence goes on either way.
 */
#include "game/data/loading/OrderedTableRoutine.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "game/data/DataMgr.h"
#include "game/data/loading/StartupTableRoutine.h"
#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/loading/TableLoadStep.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

bool OrderedTableRoutine::MoveNext()
{
    const int32_t acting = state;
    state = -1;
    if (acting == 0)
    {
        bundleName = System::String::NewUtf8(StartupTableRoutine::kTableBundleName);
        ResUpdateMgr::Retain(bundleName);
        // Yielded directly as a nested routine, whereas the table loads below go through
        // CoroutineMgr and yield its coroutine.
        current = dynamic_cast<System::Object*>(ResPath::FetchServerList());
        state = 1;
        return true;
    }
    if (acting >= 1 && acting <= kLoadCount)
    {
        // States count from 1 and the list from 0: state 1 starts list[0], state 11 starts
        // list[10] and leaves state 12 for the release.
        const TableLoadStep& step = list[acting - 1];
        CoroutineEx* record = CoroutineMgr::StartRoutine(step.create(data, System::String::NewUtf8(step.assetName)));
        current = record->get_Coroutine();
        state = acting + 1;
        return true;
    }
    if (acting == kLoadCount + 1)
        ResUpdateMgr::Release(bundleName);
    return false;
}

void OrderedTableRoutine::RegisterClass(Runtime::ClassBuilder<OrderedTableRoutine>& builder)
{
    builder.Field("data", &OrderedTableRoutine::data);
    builder.Field("bundleName", &OrderedTableRoutine::bundleName);
    builder.Field("current", &OrderedTableRoutine::current);
    builder.Field("state", &OrderedTableRoutine::state);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&OrderedTableRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&OrderedTableRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
