// AutoRunMgr: repeats a player activity without input, a behaviour singleton stepped by the
// engine's update. Once window 51 sets a target value, every frame it chooses the next state of
// an eleven-state machine from the game's state and steps it: 2 next step (window 51 starts its
// next step once the player is free), 3 wait for movement, 4 wait for an event script to hold,
// 5 script busy (back to 2 once the script has ended), 6 start the battle (window 11's start
// action once it is shown and not locked), 8 battle under way (back to 2 when it ends), 9 and 10
// the stage's clearing after a scene reset (scene event 5). States 0, 1, 3 and 7 do nothing;
// 5, 8 and 10 stay current until they leave themselves, the others are chosen again every frame.
// A target of 0 stops the run; a hub notice other than 3 stops it too.
//
// What the machine reads of the battle, the scene's units and windows 51 and 11 comes through
// the installed AutoRunWorld (the world presentation and those windows install theirs; without
// one nothing is ready and the run waits). Main thread.
// Block 1 of the game's features.
#pragma once

#include "game/framework/MonoSingleton.h"
#include "game/lib/generic/IState.h"

#include <cstdint>

template <class TKey>
class StateMachine;
class SceneEventCallback;

struct AutoRunWorld
{
    // Group 19's activity flag (a run needs it) and its stop.
    bool (*isFlagged)() = nullptr;
    bool (*isStopped)() = nullptr;
    int32_t (*pendingEscorts)() = nullptr;
    // The battle preparation's phase byte (2: a battle is ready) and start lock; the battle.
    int32_t (*battlePhase)() = nullptr;
    bool (*battleStartLocked)() = nullptr;
    bool (*battleBusy)() = nullptr;
    bool (*scriptRunning)() = nullptr;
    bool (*scriptHolding)() = nullptr;
    bool (*mainActorMoving)() = nullptr;
    bool (*playerFree)() = nullptr;
    bool (*stageCleared)() = nullptr;
    // Window 51 (registered?, its target, its next step) and window 11 (shown?, its start).
    bool (*window51Ready)() = nullptr;
    void (*pushTarget)(int32_t target) = nullptr;
    void (*nextStep)() = nullptr;
    bool (*window11Shown)() = nullptr;
    void (*startBattle)() = nullptr;
};

class AutoRunState final : public System::Object, public IState
{
public:
    AutoRunState() {}

    void OnEnter(StateMachineCore*) override {}
    void OnUpdate(StateMachineCore* machine) override;
    void OnExit(StateMachineCore*) override {}

    int32_t number = 0;

    static void RegisterClass(Runtime::ClassBuilder<AutoRunState>& builder);
};

class AutoRunMgr final : public MonoSingleton<AutoRunMgr>
{
public:
    static constexpr int32_t kStateCount = 11;
    // The battle under way (left for state 2 once the battle ends).
    static constexpr int32_t kBattleState = 8;

    AutoRunMgr() {}

    void SetTarget(int32_t value);
    void PushTarget();
    void ChangeState(int32_t number);
    void Reset() { ChangeState(0); }
    void OnBattleStarted() { ChangeState(kBattleState); }
    void OnHubNotice(int32_t code);
    void OnSceneNotice(int32_t code);
    void Update();
    // The behaviour's start and end: OnSceneNotice listens to the hub's scene events from start
    // to end (a second start adds nothing).
    void RegisterListeners();
    void UnregisterListeners();

    int32_t GetTarget() const { return target; }
    // The current state's number, -1 before the first change.
    int32_t GetStateNumber() const;
    int32_t GetUpdateCount() const { return updates; }

    static void SetWorld(const AutoRunWorld& world) { s_World = world; }
    static const AutoRunWorld& World() { return s_World; }

    static void RegisterClass(Runtime::ClassBuilder<AutoRunMgr>& builder);

private:
    StateMachine<int32_t>* Machine();

    int32_t target = 0;
    StateMachine<int32_t>* stateMachine = nullptr;
    int32_t updates = 0;
    SceneEventCallback* sceneListener = nullptr;

    static inline AutoRunWorld s_World{};
};

// Registers the auto-run behaviour's classes in the game's assembly; later calls do nothing.
void RegisterAutoRunClasses();
