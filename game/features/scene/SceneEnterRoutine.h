// SceneEnterRoutine: the scene change of SceneMgr::EnterScene, an explicit state machine.
// State 0 waits (one frame at a time) while another entry runs, then keeps the arrival value
// and puts the game phase at 9:
// - the same scene and line without the reload flag: phase 11, the main actor re-placed (the
//   cells around it reloaded), the scene-change flag cleared; it ends;
// - another scene: a map without a row logs an error, puts the phase back at 11 and ends with
//   the scene on show kept; else the line is taken, the progress set to 0 of 6, window 8 hidden,
//   the loading screen shown, the map's row and its scene settings copied, the world reset
//   (SceneMgr::RunResetSteps) and one frame waited: state 3;
// - scene 0: the progress 0 of 1, window 8 hidden, the loading screen shown, the world reset,
//   one frame: state 1 (the asset sets released, the loading screen hidden, one frame), state 2
//   (phase 11, kind 0) and the end.
// State 3 takes the scene id and sets the kind from the map's row; states 4 to 6 count the table
// load, the cells (the world's routine, waited for) and the ground (SceneGroundRoutine, waited
// for); state 7 keeps the arrival
// value, sends 2/2, raises scene event 1 and runs SceneMgr::OnSceneEntered (the main screen),
// waits one frame; state 8 puts the phase at 11. Each end clears the manager's running entry,
// also a step that raises (the exception goes on to the routine manager). Dispose ends it. Main
// thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class ObjectHolder;
class SceneMgr;

class SceneEnterRoutine final : public System::Object,
                                public System::Collections::IEnumerator,
                                public System::IDisposable
{
public:
    SceneEnterRoutine() {}
    SceneEnterRoutine(SceneMgr* owner, uint16_t scene, uint8_t channel, uint32_t arrivalAt, bool reload, float atX,
                      float atZ)
        : arrival(arrivalAt), sceneId(scene), forceReload(reload), channelId(channel), x(atX), z(atZ), manager(owner)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Dispose() override;
    int32_t GetState() const { return state; }

    static void RegisterClass(Runtime::ClassBuilder<SceneEnterRoutine>& builder);

private:
    bool Finish();
    bool Start();
    bool Step();

    uint32_t arrival = 0;
    uint16_t sceneId = 0;
    bool forceReload = false;
    uint8_t channelId = 0;
    float x = 0.0f;
    float z = 0.0f;
    uint32_t keptArrival = 0;
    int32_t state = 0;
    System::Object* current = nullptr;
    SceneMgr* manager = nullptr;
};

// SceneGroundRoutine: the ground of a scene entry (SceneMgr::GroundRoutine). Without the world's
// asset set (SceneWorldHooks::hasWorldSet) it ends at once. Without a ground
// object yet, state 0 loads the ground prefab (SceneMgr::kGroundName) as a game object into a
// holder (ResUpdateMgr::LoadAssetRoutine) and waits for it; state 1 makes the manager's copy of
// it (a missing asset leaves none: the next entry tries again) and releases the holder. Either
// way the ground is then shown (SceneMgr::ShowGround). Main thread.
class SceneGroundRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    SceneGroundRoutine() {}
    explicit SceneGroundRoutine(SceneMgr* owner) : manager(owner) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<SceneGroundRoutine>& builder);

private:
    SceneMgr* manager = nullptr;
    ObjectHolder* holder = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
};

// SceneBackdropRoutine: the battle view's backdrop (SceneMgr::ShowBackdrop). State 0 has the world
// load the backdrop of a map row holding only the set id and variant
// (SceneWorldHooks::loadBackdrop) and waits for the ground (SceneMgr::GroundRoutine); state 1
// runs the world's backdrop-ready step (SceneWorldHooks::backdropReady) and starts the sun. The
// scene on show does not change. Main thread.
class SceneBackdropRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    SceneBackdropRoutine() {}
    SceneBackdropRoutine(SceneMgr* owner, uint8_t set, uint8_t look) : manager(owner), setId(set), variant(look) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<SceneBackdropRoutine>& builder);

private:
    SceneMgr* manager = nullptr;
    uint8_t setId = 0;
    uint8_t variant = 0;
    System::Object* current = nullptr;
    int32_t state = 0;
};
