/*
 * Carries out scene changes as routines that are advanced by repeated MoveNext calls. True means
 * call again, with current holding a nested routine to finish first or null for a plain wait;
 * false means done. SceneEnterRoutine resets the old scene, then loads the map tables, cells and
 * ground before it announces the arrival. SceneGroundRoutine is the ground step, shared with
 * SceneBackdropRoutine, which sets up a backdrop without an entry. SceneMgr holds the scene's data
 * and the running-entry slot that lets one entry work at a time.
 */
#include "game/features/scene/SceneEnterRoutine.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/framework/update/LoadingStage.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Equals the AddLoadStep calls on the way into a map: two in state 3 and one each in states 4, 5,
// 6 and 7. A step added or removed there must change this number too.
constexpr float kEntrySteps = 6.0f;
constexpr int32_t kEnteredEvent = 1;

void HideEntryWindowAndShowLoading()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(SceneMgr::kHiddenOnEntryWindow, true);
    RequestWaitMgr::ShowLoadingScreen();
}
} // namespace

// Ends the entry from any state: -1 falls to the default case of Step, so further calls answer
// false. The slot is released only if this entry holds it, so disposing one that still waits does
// not let a third in beside the running one. It returns false so that a step can end with it
// directly.
bool SceneEnterRoutine::Finish()
{
    state = -1;
    current = nullptr;
    if (manager != nullptr && manager->GetRunningEntry() == this)
        manager->SetRunningEntry(nullptr);
    return false;
}

void SceneEnterRoutine::Dispose()
{
    Finish();
}

bool SceneEnterRoutine::Start()
{
    SceneEnterRoutine* running = manager->GetRunningEntry();
    if (running != nullptr && running != this)
        return true; // another entry runs: wait a frame and ask again
    // Taken before any other work. An entry that had to wait is still in state 0 and comes through
    // Start again on its next call.
    manager->SetRunningEntry(this);
    manager->MakeSunLight();
    LoadingStage::Set(SceneMgr::kPhaseEntering);
    // Worked out once here, and used either by the shortcut below or much later in state 7.
    keptArrival = SceneMgr::ArrivalValue(arrival);
    // Already on this map and line with no forced reload: the main actor is only placed anew, with
    // no loading screen and no reset. Id 0 never counts as the same place.
    if (sceneId != 0 && !forceReload && sceneId == manager->GetSceneValue() && channelId == manager->GetCurrentLine())
    {
        LoadingStage::Set(SceneMgr::kPhaseInScene);
        if (SceneMgr::GetWorldHooks().placeMainActor != nullptr)
            SceneMgr::GetWorldHooks().placeMainActor(keptArrival, x, z);
        manager->SetSceneChanging(false);
        manager->StartSunLight();
        return Finish();
    }
    DataMgr* data = DataMgr::get_Instance();
    if (sceneId != 0)
    {
        // Looked up before the reset steps, so that a failed lookup can still leave the old scene
        // standing. An id of 0 in the row means it was not found.
        const MapRow record = data->FindMapRow(sceneId);
        if (record.id == 0)
        {
            // Nothing is reset: the scene on show stays.
            NuvraEngine::Debug::LogError(System::String::NewUtf8(
                ("Scene change: map " + std::to_string(sceneId) + " has no row; the scene stays").c_str()));
            LoadingStage::Set(SceneMgr::kPhaseInScene);
            return Finish();
        }
        manager->StopSunLight();
        manager->SetLines(channelId, nullptr);
        SceneMgr::SetLoadProgress(0.0f, kEntrySteps);
        HideEntryWindowAndShowLoading();
        // Stored in the manager because the later states read the row from there; Start's local
        // copy is gone by then.
        manager->SetSceneRecord(record);
        manager->SetMapTypeRecord(data->GetMapScene(record.sceneId));
        manager->RunResetSteps();
        // Skips states 1 and 2, which serve only a change to scene 0.
        state = 3;
        return true;
    }
    // Scene 0 means no map: the old scene is reset, nothing is loaded, and the progress has a
    // single step, added in state 1.
    manager->StopSunLight();
    SceneMgr::SetLoadProgress(0.0f, 1.0f);
    HideEntryWindowAndShowLoading();
    manager->RunResetSteps();
    state = 1;
    return true;
}

bool SceneEnterRoutine::MoveNext()
{
    try
    {
        return Step();
    }
    catch (...)
    {
        // A step that raised ends the entry: the next one must not wait for it.
        Finish();
        // Passed on after the slot is free, so the caller still learns of the failure.
        throw;
    }
}

bool SceneEnterRoutine::Step()
{
    const int32_t at = state;
    // Cleared on each call, so a state that sets nothing waits without running the previous nested
    // routine again.
    current = nullptr;
    switch (at)
    {
    case 0:
        return Start();
    case 1:
        SceneMgr::AddLoadStep();
        manager->ClearSceneSets();
        RequestWaitMgr::HideLoadingScreen(false);
        state = 2;
        return true;
    case 2:
        LoadingStage::Set(SceneMgr::kPhaseInScene);
        manager->SetSceneKind(0, false);
        return Finish();
    case 3:
    {
        SceneMgr::AddLoadStep();
        const MapRow& record = manager->GetSceneRecord();
        // Must be set before state 4, which loads the map's tables by this value.
        manager->SetSceneValue(record.id);
        manager->SetSceneMusic(record.value10, record.value11);
        manager->SetSceneKind(SceneMgr::KindOfRecord(record), false);
        manager->StartSunLight();
        SceneMgr::AddLoadStep();
        state = 4;
        // Runs state 4 within the same call. The state has to be changed first, or this would
        // enter state 3 again without end.
        return Step(); // no material templates to wait for
    }
    case 4:
        // The map's own tables (its cells, props, scripts, units and points) and its path graph.
        SceneMgr::AddLoadStep();
        state = 5;
        // The routine arrives as an interface while current is an Object, hence the dynamic_cast.
        current = dynamic_cast<System::Object*>(DataMgr::get_Instance()->LoadMapTablesRoutine(manager->GetSceneValue()));
        return true;
    case 5:
    {
        SceneMgr::AddLoadStep();
        state = 6;
        auto* loadCells = SceneMgr::GetWorldHooks().loadCells;
        System::Collections::IEnumerator* cells = loadCells != nullptr ? loadCells(manager->GetSceneRecord()) : nullptr;
        // Without a hook, or when it returns no routine, the entry goes straight on to state 6,
        // which is already set.
        if (cells == nullptr)
            return Step();
        current = dynamic_cast<System::Object*>(cells);
        return true;
    }
    case 6:
        SceneMgr::AddLoadStep();
        state = 7;
        current = dynamic_cast<System::Object*>(manager->GroundRoutine());
        return true;
    case 7:
        SceneMgr::AddLoadStep();
        manager->SetArrivalValue(keptArrival);
        // Sent only after the tables, cells and ground have had their turn, so the arrival is not
        // reported while they are still loading.
        NetClient::Send(SceneMgr::kMoveGroup, SceneMgr::kArrivalSubtype, true);
        if (GameEventHub::HasInstance())
            GameEventHub::get_Instance()->RaiseSceneEvent(kEnteredEvent);
        manager->OnSceneEntered();
        RequestWaitMgr::HideLoadingScreen(true);
        // One more turn with the slot still held: the phase changes to in-scene before a waiting
        // entry can start.
        state = 8;
        return true;
    case 8:
        LoadingStage::Set(SceneMgr::kPhaseInScene);
        return Finish();
    default: return false;
    }
}

bool SceneGroundRoutine::MoveNext()
{
    const int32_t acting = state;
    // Marked as ended up front, so every early return leaves the routine finished. Only the path
    // that waits for the asset sets another state.
    state = -1;
    current = nullptr;
    if (acting == 0)
    {
        const SceneWorldHooks& world = SceneMgr::GetWorldHooks();
        if (world.hasWorldSet == nullptr || !world.hasWorldSet())
            return false;
        // A ground that already exists is not loaded again; the routine goes directly to
        // ShowGround.
        if (!manager->HasGround())
        {
            holder = Runtime::New<ObjectHolder>();
            current = dynamic_cast<System::Object*>(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::GameObject>(
                System::String::NewUtf8(SceneMgr::kGroundName), holder));
            state = 1;
            return true;
        }
    }
    else if (acting == 1)
    {
        // An asset that is not a GameObject turns into null here.
        manager->MakeGround(dynamic_cast<NuvraEngine::GameObject*>(holder->get_Value()));
        holder->Clear();
        holder = nullptr;
    }
    else
        return false;
    // Reached both after a fresh load and when the ground was already there.
    manager->ShowGround();
    return false;
}

void SceneGroundRoutine::RegisterClass(Runtime::ClassBuilder<SceneGroundRoutine>& builder)
{
    builder.Field("manager", &SceneGroundRoutine::manager);
    builder.Field("holder", &SceneGroundRoutine::holder);
    builder.Field("current", &SceneGroundRoutine::current);
    builder.Field("state", &SceneGroundRoutine::state);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&SceneGroundRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&SceneGroundRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

bool SceneBackdropRoutine::MoveNext()
{
    const int32_t acting = state;
    state = -1;
    current = nullptr;
    if (acting == 0)
    {
        // No material templates to wait for (as an entry's).
        MapRow record{};
        // A row made up for the backdrop, with id 0 and only the set and variant filled in, so the
        // hook can take the same type as a table row.
        record.Init(0);
        record.value4 = setId;
        record.value5 = variant;
        if (auto* load = SceneMgr::GetWorldHooks().loadBackdrop)
            load(record);
        current = dynamic_cast<System::Object*>(manager->GroundRoutine());
        state = 1;
        return true;
    }
    if (acting != 1)
        return false;
    // Called once the ground routine has been waited for, and before the sunlight starts.
    if (auto* ready = SceneMgr::GetWorldHooks().backdropReady)
        ready();
    manager->StartSunLight();
    return false;
}

void SceneBackdropRoutine::RegisterClass(Runtime::ClassBuilder<SceneBackdropRoutine>& builder)
{
    builder.Field("manager", &SceneBackdropRoutine::manager);
    builder.Field("setId", &SceneBackdropRoutine::setId);
    builder.Field("variant", &SceneBackdropRoutine::variant);
    builder.Field("current", &SceneBackdropRoutine::current);
    builder.Field("state", &SceneBackdropRoutine::state);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&SceneBackdropRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&SceneBackdropRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void SceneEnterRoutine::RegisterClass(Runtime::ClassBuilder<SceneEnterRoutine>& builder)
{
    builder.Field("arrival", &SceneEnterRoutine::arrival);
    builder.Field("sceneId", &SceneEnterRoutine::sceneId);
    builder.Field("forceReload", &SceneEnterRoutine::forceReload);
    builder.Field("channelId", &SceneEnterRoutine::channelId);
    builder.Field("x", &SceneEnterRoutine::x);
    builder.Field("z", &SceneEnterRoutine::z);
    builder.Field("keptArrival", &SceneEnterRoutine::keptArrival);
    builder.Field("state", &SceneEnterRoutine::state);
    builder.Field("current", &SceneEnterRoutine::current);
    builder.Field("manager", &SceneEnterRoutine::manager);
    builder.Implements<System::Collections::IEnumerator>();
    // Lets an owner that drops the entry midway release the running-entry slot through Dispose.
    builder.Implements<System::IDisposable>();
    builder.Method<&SceneEnterRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&SceneEnterRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&SceneEnterRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
