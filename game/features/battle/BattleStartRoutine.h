// BattleStartRoutine: the battle manager's start sequence, from formations and round entries in
// place to a fight ready for its first round, over several frames:
// - 0: loading set, the turn controller to state 1, the loading screen (window 4) shown with the
//   argument 1, or, when the battle kind's ninth byte (noPrelude) is set, start-up stage 10,
//   progress 0 and the screen with no argument; the round entry count and index 1; the scene
//   bytes of round entry 0 (zero ones: the defaults); the ground's load (LoadGroundRoutine).
// - 1: progress 0.3, the ground shown and its markers hidden, the controller's lists made anew,
//   unitsLoading = 9 x the formations of both sides, then every slot of every own, then enemy,
//   formation asks for its unit's model (an empty slot counts down at once); waits until the
//   count is 0.
// - 2: progress 0.7, the preload of effect (0, 49). 3: the battle scene's load of the two bytes.
// - 4: unless noPrelude, waits until the loading screen is ready (not busy; a missing or hidden
//   screen is ready).
// - 5: the battle window opened and cleared, the first wave placed (LoadWaveRecords, RebuildSide,
//   a marker for each of the player's units, the side totals), the ally pass over the slots
//   0..8 (side 0 before side 1 at each), progress 1 and stage 11, the battle options, the time
//   factor applied again, the loading screen closed (with noPrelude its fade, else hidden), the
//   battle view's scene kind; loading cleared, then the end of the battle when it ended while
//   loading, else the fight's start.
// Each wait gives up after 10 s of game time with one logged line, so a lost load cannot hold
// the battle. RunInPlace plays the sequence to its end in one call (drivers without frames:
// benchmarks, fuzzing, the rules-only replay): nested routines are stepped in place, the model
// loader is stepped between polls and the loading screen is not waited for.
// The effect preload, the battle scene's load, the ground prefab and the model descriptions are
// services of the world layer (BattleStartServices, installed at start); without one its step
// goes on at once. A routine of the routine manager; main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class BattleGroundEffects;
class BattleManData;
class BattleMgr;
class ObjectHolder;

namespace System
{
class String;
}

struct BattleStartServices
{
    // The preload routine of scene effect (kind, id).
    System::Collections::IEnumerator* (*preloadEffect)(int32_t kind, uint16_t id) = nullptr;
    // The battle scene's load for the two scene bytes.
    System::Collections::IEnumerator* (*loadBattleScene)(uint8_t sceneA, uint8_t sceneB) = nullptr;
    // The scene manager's default scene bytes.
    uint8_t defaultSceneA = 0;
    uint8_t defaultSceneB = 0;
    // The load of a prefab by name into the holder (the battle ground's).
    System::Collections::IEnumerator* (*loadPrefab)(System::String* name, ObjectHolder* holder) = nullptr;
    // The model request of a unit under the key side x 10 + slot, and the two values the load
    // passes (a hero's model record gives them, a monster 0 and 0); null: a load without one.
    System::Object* (*describeModel)(const BattleManData* unit, int32_t key, float& valueA, float& valueB) = nullptr;
    // The model request of a model definition (model id and variant) under the key; null: a load
    // without one.
    System::Object* (*describeModelRow)(uint16_t modelId, uint16_t variant, int32_t key) = nullptr;
};

// The ground's load (BattleGroundEffects::LoadRoutine) started and waited for.
class LoadGroundRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    LoadGroundRoutine() {}
    explicit LoadGroundRoutine(BattleMgr* manager) : owner(manager) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}

    static void RegisterClass(Runtime::ClassBuilder<LoadGroundRoutine>& builder);

private:
    BattleMgr* owner = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
};

class BattleStartRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr int32_t kLoadingWindowId = 4;
    static constexpr int32_t kBattleWindowId = 11;
    static constexpr int32_t kUnitModelKind = 4;
    static constexpr uint16_t kPreloadedEffect = 49;
    static constexpr uint8_t kStageBattle = 10;
    static constexpr uint8_t kStageInWorld = 11;
    static constexpr int32_t kBattleViewKind = 3;
    static constexpr float kWaitLimit = 10.0f;
    static constexpr int32_t kInPlaceSteps = 1000;

    BattleStartRoutine() {}
    explicit BattleStartRoutine(BattleMgr* manager) : owner(manager) {}

    static void SetServices(const BattleStartServices& services) { s_Services = services; }
    static const BattleStartServices& GetServices() { return s_Services; }
    // Whether the loading screen (window 4) still loads its picture, installed by the battle's
    // views; null: a screen that is always ready.
    using ScreenBusy = bool (*)();
    static void SetScreenBusy(ScreenBusy busy) { s_ScreenBusy = busy; }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}

    // The rest of the sequence in one call (see above); false when it could not finish within
    // its step bound.
    bool RunInPlace();

    int32_t GetState() const { return state; }
    uint8_t GetSceneA() const { return sceneA; }
    uint8_t GetSceneB() const { return sceneB; }
    bool IsFinished() const { return state < 0; }
    // One slot's model: the old one released, an empty slot counted down, else the load asked.
    static void LoadUnitModel(BattleMgr* owner, BattleManData* unit);

    static void RegisterClass(Runtime::ClassBuilder<BattleStartRoutine>& builder);

private:
    enum Wait : uint8_t
    {
        kNoWait,
        kModelsLoaded,
        kScreenReady,
    };
    bool NoPrelude() const;
    bool WaitOver() const;
    // Runs the state's steps; answers the next state (-1: the end).
    int32_t RunState(int32_t number);
    // The routine to wait for: started under the routine manager (its handle yielded), or, in
    // place, stepped to its end at once.
    void Await(System::Collections::IEnumerator* routine);
    void Finish();

    BattleMgr* owner = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
    int32_t next = 0;
    float waitStart = -1.0f;
    int32_t waitPolls = 0;
    uint8_t sceneA = 0;
    uint8_t sceneB = 0;
    uint8_t wait = kNoWait;
    bool inPlace = false;

    static inline BattleStartServices s_Services{};
    static inline ScreenBusy s_ScreenBusy = nullptr;
};
