/*
 * Two routines written as state machines: MoveNext copies state to acting, sets state to -1, and
 * only a branch that yields stores a new state, so an exception or a normal end leaves the routine
 * finished. MapTableRoutine starts its loads one by one through the coroutine manager and yields
 * each one's coroutine, keeping the map's bundle retained from the first state to the last. After
 * the tables it runs a PathGraphRoutine the same way, which loads its asset through a holder and
 * feeds the bytes to the active AstarPath.
 */
#include "game/data/loading/MapTableRoutine.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Resources.h"
#include "game/data/DataMgr.h"
#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/loading/TableLoadStep.h"
#include "game/data/tables/MapRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

// Only the first placeholder is replaced: "map_{0}" with 12 finds it at index 4, swaps three
// characters and gives "map_12". A format without one comes back unchanged.
System::String* MapTableRoutine::FormatName(const char* format, uint16_t value)
{
    std::string text = format;
    const size_t at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, std::to_string(value));
    return System::String::NewUtf8(text.c_str());
}

// nameValue is separate from the map id because the first table is named after the row's id. state
// is set last, so if creating or starting the load throws, it stays -1 and the routine is over.
bool MapTableRoutine::StartAndWait(int32_t index, uint16_t nameValue, int32_t next)
{
    const TableLoadStep& step = list[index];
    CoroutineEx* record = CoroutineMgr::StartRoutine(step.create(data, FormatName(step.assetName, nameValue)));
    current = record->get_Coroutine();
    state = next;
    return true;
}

bool MapTableRoutine::MoveNext()
{
    const int32_t acting = state;
    state = -1;
    if (acting == 0)
    {
        data->ResetMapPropTable();
        // Kept in a field because the last state must release the bundle under the same name,
        // several calls later.
        bundleName = FormatName(kBundleFormat, mapId);
        ResUpdateMgr::Retain(bundleName);
        const MapRow row = data->FindMapRow(mapId);
        return StartAndWait(0, row.id, 1);
    }
    // Here the state is also the index into list: state 1 starts list[1], and state 6 starts
    // list[6] and moves on to 7, which equals kTableCount and leads to the path graph.
    if (acting >= 1 && acting < kTableCount)
        return StartAndWait(acting, mapId, acting + 1);
    if (acting == kTableCount)
    {
        CoroutineEx* record = CoroutineMgr::StartRoutine(DataMgr::LoadPathGraphRoutine(mapId));
        current = record->get_Coroutine();
        state = kTableCount + 1;
        return true;
    }
    // Reached one step after the path graph was yielded. A call on a finished routine has acting
    // -1 and skips this, so the bundle is not released twice.
    if (acting == kTableCount + 1)
        ResUpdateMgr::Release(bundleName);
    return false;
}

void MapTableRoutine::RegisterClass(Runtime::ClassBuilder<MapTableRoutine>& builder)
{
    builder.Field("data", &MapTableRoutine::data);
    builder.Field("bundleName", &MapTableRoutine::bundleName);
    builder.Field("current", &MapTableRoutine::current);
    builder.Field("state", &MapTableRoutine::state);
    builder.Field("mapId", &MapTableRoutine::mapId);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&MapTableRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&MapTableRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

bool PathGraphRoutine::MoveNext()
{
    const int32_t acting = state;
    state = -1;
    if (acting == 0)
    {
        holder = Runtime::New<ObjectHolder>();
        current = dynamic_cast<System::Object*>(
            ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(MapTableRoutine::FormatName(kAssetFormat, mapId), holder));
        state = 1;
        return true;
    }
    // holder is read only when acting is 1, which implies that state 0 has created it. An empty
    // holder ends the routine quietly.
    if (acting != 1 || holder->get_Value() == nullptr)
        return false;
    auto* text = dynamic_cast<NuvraEngine::TextAsset*>(holder->get_Value());
    if (text == nullptr)
        Runtime::ThrowInvalidCast();
    asset = text;
    // Looked up only once an asset is present, so a map without a graph asset does not need an
    // active pathfinding component.
    AstarPath* path = AstarPath::get_active();
    if (path == nullptr)
        Runtime::ThrowNullReference();
    System::ArrayOf<uint8_t>* bytes = text->get_bytes();
    if (bytes == nullptr)
        Runtime::ThrowNullReference();
    path->get_data().DeserializeGraphs(bytes->Data(), bytes->GetLength());
    return false;
}

void PathGraphRoutine::RegisterClass(Runtime::ClassBuilder<PathGraphRoutine>& builder)
{
    builder.Field("holder", &PathGraphRoutine::holder);
    builder.Field("asset", &PathGraphRoutine::asset);
    builder.Field("current", &PathGraphRoutine::current);
    builder.Field("state", &PathGraphRoutine::state);
    builder.Field("mapId", &PathGraphRoutine::mapId);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&PathGraphRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&PathGraphRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
