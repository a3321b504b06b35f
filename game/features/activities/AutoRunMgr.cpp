/*
 * Drives an automatic run towards a target number, where target 0 means no run. The game's facts
 * and actions come in as function pointers in one world table, so this code polls them instead of
 * calling the battle or scene code itself. Each Update first picks a state from those facts,
 * unless the current state must finish by itself, then lets the machine update;
 * AutoRunState::OnUpdate performs the step and moves on. Hub and scene notices can end the run or
 * change its state between updates.
 */
#include "game/features/activities/AutoRunMgr.h"

#include "game/lib/generic/GenericClasses.h"
#include "game/features/events/GameEventHub.h"
#include "game/lib/generic/StateMachine.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// A fact that is not installed counts as false, so a negated test passes without it: with no
// battleStartLocked, state 6 treats the start as unlocked.
bool Holds(bool (*fact)())
{
    return fact != nullptr && fact();
}

int32_t ValueOf(int32_t (*fact)())
{
    return fact != nullptr ? fact() : 0;
}

// States 5, 8 and 10 stay current until their own update leaves them.
bool StaysCurrent(int32_t number)
{
    return number == 5 || number == 8 || number == 10;
}
} // namespace

void AutoRunState::OnUpdate(StateMachineCore*)
{
    const AutoRunWorld& world = AutoRunMgr::World();
    AutoRunMgr* run = AutoRunMgr::get_Instance();
    switch (number)
    {
    case 2:
        if (Holds(world.window51Ready) && Holds(world.playerFree))
        {
            if (world.nextStep != nullptr)
                world.nextStep();
            // State 3 has no case of its own here; the next Update picks again, 3 while the main
            // actor moves or 2 to try another step.
            run->ChangeState(3);
        }
        break;
    case 4:
        if (Holds(world.scriptRunning) && Holds(world.scriptHolding))
            run->ChangeState(5);
        break;
    case 5:
        // Both facts must be false to leave. A script that still runs but no longer holds, or the
        // reverse, keeps state 5.
        if (!Holds(world.scriptRunning) && !Holds(world.scriptHolding))
            run->ChangeState(2);
        break;
    case 6:
        if (Holds(world.window11Shown) && !Holds(world.battleStartLocked))
        {
            if (world.startBattle != nullptr)
                world.startBattle();
            // State 8 stays current while the battle is busy, so Update does not pick 6 again and
            // start the battle twice.
            run->ChangeState(8);
        }
        break;
    case 8:
        if (!Holds(world.battleBusy))
            run->ChangeState(2);
        break;
    case 9:
        if (!Holds(world.stageCleared))
            run->ChangeState(10);
        break;
    case 10:
        if (Holds(world.stageCleared))
            run->ChangeState(2);
        break;
    default: break;
    }
}

void AutoRunState::RegisterClass(Runtime::ClassBuilder<AutoRunState>& builder)
{
    builder.Field("number", &AutoRunState::number);
}

// Builds the machine on first use, with each state stored under its own number; ChangeState can
// therefore be called before any Update.
StateMachine<int32_t>* AutoRunMgr::Machine()
{
    if (stateMachine == nullptr)
    {
        stateMachine = Runtime::New<StateMachine<int32_t>>();
        for (int32_t number = 0; number < kStateCount; ++number)
        {
            AutoRunState* state = Runtime::New<AutoRunState>();
            state->number = number;
            stateMachine->AddState(number, state);
        }
    }
    return stateMachine;
}

int32_t AutoRunMgr::GetStateNumber() const
{
    // Gives -1 without building the machine. StaysCurrent rejects -1, so the first Update is free
    // to pick a state.
    if (stateMachine == nullptr || stateMachine->get_Current() == nullptr)
        return -1;
    return static_cast<AutoRunState*>(stateMachine->get_Current())->number;
}

void AutoRunMgr::SetTarget(int32_t value)
{
    // While the flag holds, any value is stored and pushed, 0 included, and the state is left
    // alone. Without the flag the value is ignored: the target becomes 0 and the machine goes to
    // state 0.
    if (Holds(s_World.isFlagged))
    {
        target = value;
        PushTarget();
        return;
    }
    target = 0;
    ChangeState(0);
}

void AutoRunMgr::PushTarget()
{
    if (Holds(s_World.window51Ready) && s_World.pushTarget != nullptr)
        s_World.pushTarget(target);
}

void AutoRunMgr::ChangeState(int32_t number)
{
    Machine()->ChangeState(number);
}

void AutoRunMgr::OnHubNotice(int32_t code)
{
    // With a run active, any code but 3 ends it.
    if (target != 0 && code != 3)
        SetTarget(0);
}

void AutoRunMgr::OnSceneNotice(int32_t code)
{
    if (target != 0 && code == 5)
        ChangeState(9);
}

void AutoRunMgr::Update()
{
    // Pending escorts only pause the run: the target is kept and the run resumes once their number
    // is back to 0.
    if (ValueOf(s_World.pendingEscorts) != 0 || target == 0)
        return;
    if (Holds(s_World.isStopped) || !Holds(s_World.isFlagged))
    {
        SetTarget(0);
        return;
    }
    if (!StaysCurrent(GetStateNumber()))
    {
        // The order is the priority: battle phase 2 wins over a running script, and a script over
        // movement. With phase 2 and a script both present, state 6 is picked.
        if (ValueOf(s_World.battlePhase) == 2)
            ChangeState(6);
        else if (Holds(s_World.scriptRunning))
            ChangeState(4);
        else if (Holds(s_World.mainActorMoving))
            ChangeState(3);
        else
            ChangeState(2);
    }
    ++updates;
    Machine()->Update();
}

void AutoRunMgr::RegisterListeners()
{
    // The kept delegate doubles as the registered mark, so a second call adds no second listener,
    // and removal passes the same object that was added.
    if (sceneListener != nullptr)
        return;
    sceneListener = static_cast<SceneEventCallback*>(
        System::Delegate::Of<&AutoRunMgr::OnSceneNotice>(Runtime::ClassOf<SceneEventCallback>(), this));
    GameEventHub::get_Instance()->AddSceneListener(sceneListener);
}

void AutoRunMgr::UnregisterListeners()
{
    if (sceneListener == nullptr)
        return;
    if (GameEventHub::HasInstance())
        GameEventHub::get_Instance()->RemoveSceneListener(sceneListener);
    sceneListener = nullptr;
}

void AutoRunMgr::RegisterClass(Runtime::ClassBuilder<AutoRunMgr>& builder)
{
    builder.Field("target", &AutoRunMgr::target);
    builder.Field("stateMachine", &AutoRunMgr::stateMachine);
    builder.Field("sceneListener", &AutoRunMgr::sceneListener);
    builder.Method<&AutoRunMgr::Update>("Update");
    builder.Method<&AutoRunMgr::RegisterListeners>("Start");
    builder.Method<&AutoRunMgr::UnregisterListeners>("OnDestroy");
}

void RegisterAutoRunClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The manager's state machine is an instance of a generic class of the game's.
    RegisterGenericClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<AutoRunState, System::Object>(game, "", "AutoRunState");
    Runtime::RegisterClass<AutoRunMgr, CachedBehaviour>(game, "", "AutoRunMgr");
}
