/*
 * Drives a fight from its opening to its end, one small piece per frame. Tick lets a running
 * presentation, a pause or a script's sequence hold the fight, then presents waiting results, or
 * starts deferred scripts and runs the current state. While resolving, Step lets one unit act from
 * the ordered queue; its outcome goes into results, which the next tick presents before anyone
 * else acts. An empty queue leads to a new round and its command countdown, or to a message when
 * the server sets the pace. The turn queue and the acted list belong to the battle manager;
 * results, the priority queue and the counters are kept here.
 */
#include "game/features/battle/BattleTurnMgr.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/framework/CoroutineMgr.h"
#include "game/data/DataMgr.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/script/EventScriptMgr.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/ScriptTweenPlayer.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRecordStore.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <cmath>

namespace
{
BattleMgr* Manager()
{
    return BattleMgr::get_Instance();
}

// A missing list counts as no targets; ResolveUnit uses this to tell whether an action has
// anything to present.
bool HasTargets(const FightAction& action)
{
    return action.targets != nullptr && action.targets->GetCount() > 0;
}
} // namespace

// The value is kept even without a battle manager; the animators are only touched when there is
// one.
void BattleTurnMgr::SetTimeFactor(float value)
{
    timeFactor = value;
    if (BattleMgr::HasInstance())
        BattleMgr::get_Instance()->ApplyAnimatorSpeed();
}

float BattleTurnMgr::CurrentTimeFactor()
{
    return HasInstance() ? get_Instance()->GetTimeFactor() : kDefaultTimeFactor;
}

void BattleTurnMgr::ParentToBattle(NuvraEngine::Component* component)
{
    if (!NuvraEngine::Object::op_Implicit(component))
        return;
    component->get_transform()->SetParent(Manager()->get_transform(), true);
}

// Only one earlier state is remembered, so setting the same state twice makes both equal.
void BattleTurnMgr::SetState(uint8_t value)
{
    previousState = state;
    state = value;
}

BattleTurnMgr::List<BattleManData*>* BattleTurnMgr::GetTurnQueue() const
{
    return Manager()->GetUnitsToAct();
}

BattleTurnMgr::List<BattleManData*>* BattleTurnMgr::GetActedList() const
{
    return Manager()->GetActedUnits();
}

// Makes only the lists that are missing, so a repeated call keeps what is already queued.
void BattleTurnMgr::MakeLists()
{
    if (deferredActions == nullptr)
        deferredActions = Runtime::New<List<DeferredScriptStart*>>();
    if (results == nullptr)
        results = Runtime::New<List<FightInfoBox*>>();
    if (priorityQueue == nullptr)
        priorityQueue = Runtime::New<List<BattleManData*>>();
    if (unitCounters == nullptr)
        unitCounters = Runtime::New<List<uint8_t>>();
}

// The round is cleared before it is shown, so the screen starts from 0. With an opening starter
// installed the method returns with the state still kBeforeOpening; EndOpening is the call that
// then moves the fight on to resolving.
void BattleTurnMgr::StartBattle()
{
    Init();
    ClearRoundState();
    ShowRound();
    presentedCount = 0;
    if (s_OpeningStarter != nullptr)
    {
        s_OpeningStarter(this);
        return;
    }
    // The opening: with the null view it has nothing to show, so its finish (the battle script
    // tried) and its start action run at once.
    SetState(kOpening);
    TryBattleScriptNow();
    EndOpening();
}

// Clearing presenting opens the first gate in Tick. endPending is armed this early for the far end
// of the fight: RunEndHandling uses it up once the battle is over.
void BattleTurnMgr::EndOpening()
{
    endPending = true;
    spotlightEffects = false;
    presenting = false;
    SetState(kResolving);
}

// Writes both states directly, as SetState would carry the old one into previousState. Clearing
// quitDone lets Quit work again for the new battle.
void BattleTurnMgr::ClearRoundState()
{
    quitDone = false;
    round = 0;
    state = kBeforeOpening;
    previousState = kBeforeOpening;
}

// Leaves state and quitDone alone, unlike ClearRoundState.
void BattleTurnMgr::ClearRoundAndPreviousState()
{
    round = 0;
    previousState = kBeforeOpening;
}

// Also withdraws a pending one-shot, so TryScriptFor refuses again outside the script step. The
// routine is stopped only while it runs, but the reference is dropped either way.
void BattleTurnMgr::StopOpening()
{
    oneShotPending = false;
    openingBusy = false;
    if (openingRoutine != nullptr && openingRoutine->get_IsRunning())
        openingRoutine->Stop();
    openingRoutine = nullptr;
}

// presenting is set, not cleared: Tick then returns at its first line, and the fight stands still
// until something such as EndOpening clears the flag.
void BattleTurnMgr::Reset()
{
    StopOpening();
    showVersusMessage = false;
    paused = false;
    endPending = false;
    endCountdownActive = false;
    presenting = true;
    endCountdown = kEndCountdown;
}

void BattleTurnMgr::Quit()
{
    if (quitDone)
        return;
    // Set before the work, so a call that comes back here from EndBattle returns at once.
    quitDone = true;
    Reset();
    Manager()->EndBattle();
}

// Empties the battle manager's turn queue as well. The acted list, the deferred script starts and
// the pending unit moves stay as they are.
void BattleTurnMgr::ClearLists()
{
    Init();
    hasCommandCallback = false;
    results->Clear();
    priorityQueue->Clear();
    GetTurnQueue()->Clear();
    unitCounters->Clear();
}

void BattleTurnMgr::Update()
{
    Tick(NuvraEngine::Time::get_deltaTime());
}

void BattleTurnMgr::Tick(float frameTime)
{
    if (presenting)
        return;
    // A pause does not hold a fight whose pace the server sets.
    if (paused && !Manager()->IsServerPaced())
        return;
    // A script's presentation sequence holds the fight: a pending one starts here (no callback).
    if (ScriptTweenPlayer::HasInstance())
    {
        ScriptTweenPlayer* player = ScriptTweenPlayer::get_Instance();
        if (!player->IsPlaying() && player->HasSequence())
            player->Play(nullptr);
        // Asked again after Play: if nothing is playing by then, the frame goes on as usual.
        if (player->IsPlaying())
            return;
    }
    Init();
    // Results come before everything below and use up the frame. An action is thus shown before
    // the next unit acts, and a death script queued during it starts only after its presentation.
    if (results->GetCount() > 0)
    {
        PresentResults();
        return;
    }
    RunDeferredActions();
    // Looked up once for the frame's step (the frames that present above need no manager).
    BattleMgr* mgr = Manager();
    // Frames that returned above add nothing, so time spent presenting is not counted as elapsed.
    if (state == kResolving || state == kCommandPhase || state == kWaitingForServer)
        mgr->AddElapsed(frameTime);
    // Waiting for the server has no case: only the elapsed time runs on, and the state has to be
    // changed from elsewhere.
    switch (state)
    {
    case kResolving: Step(mgr); break;
    case kCommandPhase: RunCommandCountdown(frameTime); break;
    case kBattleOver: RunEndHandling(frameTime); break;
    default: break;
    }
}

// presenting is set before the presenter is called and stays set when it returns, so Tick holds
// until the flag is cleared. The results are not emptied on that path either; the presenter is
// given the list itself. Only the path without a presenter ends the batch here.
void BattleTurnMgr::PresentResults()
{
    presenting = true;
    // Counts outcomes since StartBattle, not batches: a batch of 3 and one of 2 make 5.
    presentedCount += results->GetCount();
    if (s_Presenter != nullptr)
    {
        s_Presenter(results);
        return;
    }
    // The null view: every presentation wait is 0, the batch ends at once. Its boxes are nobody
    // else's once dropped, so the next actions are kept in them.
    if (spareBoxes == nullptr)
        spareBoxes = Runtime::New<List<FightInfoBox*>>();
    for (int32_t i = 0; i < results->GetCount(); ++i)
    {
        if (s_ActionSink != nullptr)
            s_ActionSink((*results)[i]->info);
        spareBoxes->Add((*results)[i]);
    }
    results->Clear();
    presenting = false;
}

// The phase ends at 1 or less, not at 0: from 1.01 a frame of 0.02 leaves 0.99, and the next tick
// ends it. The checks come before the subtraction, so the full value is seen once, on the first
// frame.
void BattleTurnMgr::RunCommandCountdown(float frameTime)
{
    BattleMgr* mgr = Manager();
    if (roundCountdown <= 1.0f)
    {
        // The state moves first, so EndCommandPhase already runs in the waiting state. Without
        // server pacing the state is not changed here.
        if (mgr->IsServerPaced())
            SetState(kWaitingForServer);
        mgr->EndCommandPhase();
        return;
    }
    // The exact comparison of floats works because EnterCommandPhase assigns this same constant;
    // the subtraction below then ends the match.
    if (roundCountdown == kRoundCountdown)
        mgr->BeginCommandPhase();
    // The command phase may have ended at once (automatic commands).
    if (state != kCommandPhase)
        return;
    if (hasCommandCallback)
        mgr->RunCommandCallback();
    roundCountdown -= frameTime;
    // Rounded down, so 12.4 shows as 12.
    countdownShown = static_cast<int32_t>(std::floor(roundCountdown));
    mgr->ScreenChanges().Fire(BattleScreenChange{BattleScreenChange::Kind::CountdownText, countdownShown});
}

// Works over several frames: the first tries the battle script and arms the countdown, the second
// finds it full and starts the cheer, later ones subtract, and the one that finds 0 or less
// reports the cleared wave. After that both flags are false and further frames do nothing.
void BattleTurnMgr::RunEndHandling(float frameTime)
{
    if (endPending)
    {
        TryBattleScriptNow();
        endPending = false;
        endCountdownActive = true;
        return;
    }
    if (!endCountdownActive)
        return;
    if (endCountdown <= 0.0f)
    {
        endCountdownActive = false;
        endCountdown = kEndCountdown;
        Manager()->OnWaveCleared();
        return;
    }
    // The full value marks the first frame of the countdown, so the cheer starts once. Scaling by
    // the time factor then sets the length: a factor of 0.5 halves it.
    if (endCountdown == kEndCountdown)
    {
        // The winners cheer; result byte 3 ends on the next frame without it.
        BattleMgr* mgr = Manager();
        mgr->GetGroundEffects()->HideMarkers();
        const uint8_t result = mgr->GetBattleResult();
        // The result byte is the winning side plus one, as CheckBattleOver writes it: 1 animates
        // side 0 and 2 animates side 1.
        if ((result == 1 || result == 2) && s_SideAnimator != nullptr)
            s_SideAnimator(result - 1, kVictoryAnimation);
        else if (result == 3)
            endCountdown = 0.0f;
        endCountdown *= timeFactor;
    }
    endCountdown -= frameTime;
}

// Runs on request or in the script step, otherwise does nothing. The request is cleared before the
// script starts, so one request gives one try, and a request made by the script itself is not
// lost.
void BattleTurnMgr::TryBattleScript()
{
    if (!scriptCheckRequested && state != kScriptStep)
        return;
    scriptCheckRequested = false;
    BattleMgr* mgr = Manager();
    const int32_t scriptId = static_cast<int32_t>(mgr->GetTactic(mgr->GetRoundEntryIndex() != 0).value2);
    System::Object* target = s_ScriptTarget != nullptr ? s_ScriptTarget() : nullptr;
    EventScriptMgr::get_Instance()->StartBattleScript(target, scriptId, 2, EventScriptMgr::kBattleKind, 0);
}

void BattleTurnMgr::TryBattleScriptNow()
{
    scriptCheckRequested = true;
    TryBattleScript();
}

// Outside the script step each call needs its own oneShotPending, which is used up here; a call
// without it is dropped silently.
void BattleTurnMgr::TryScriptFor(System::Object* target, int32_t scriptId, uint8_t faceFlag, uint8_t kind,
                                 int32_t characterId)
{
    if (!oneShotPending && state != kScriptStep)
        return;
    oneShotPending = false;
    EventScriptMgr::get_Instance()->StartBattleScript(target, scriptId, faceFlag, kind, characterId);
}

// Only records the start, so a death in the middle of resolving an action does not run a script
// there. Nothing is merged: two calls give two starts, run in the order they were queued.
void BattleTurnMgr::QueueScript(System::Object* target, int32_t scriptId, int32_t characterId)
{
    Init();
    DeferredScriptStart* start = Runtime::New<DeferredScriptStart>();
    start->target = target;
    start->scriptId = scriptId;
    start->characterId = characterId;
    deferredActions->Add(start);
}

void BattleTurnMgr::RunDeferredActions()
{
    Init();
    if (deferredActions->GetCount() == 0)
        return;
    // The list is taken whole first: a start that queues another (a death inside the script)
    // leaves it for the next update instead of losing it to the clear.
    List<DeferredScriptStart*>* due = deferredActions;
    deferredActions = Runtime::New<List<DeferredScriptStart*>>();
    for (int32_t i = 0; i < due->GetCount(); ++i)
    {
        const DeferredScriptStart* start = (*due)[i];
        // Raised for each start, because TryScriptFor uses it up; set once before the loop, it
        // would let only the first start through outside the script step.
        oneShotPending = true;
        TryScriptFor(start->target, start->scriptId, 1, EventScriptMgr::kDeferredBattleKind, start->characterId);
    }
}

// The list comes by reference to the pointer, so the first move queued also creates the member
// list.
void BattleTurnMgr::Queue(List<PendingUnitMove*>*& list, System::Object* view, uint8_t kind)
{
    if (list == nullptr)
        list = Runtime::New<List<PendingUnitMove*>>();
    PendingUnitMove* move = Runtime::New<PendingUnitMove>();
    move->view = view;
    move->kind = kind;
    list->Add(move);
}

void BattleTurnMgr::QueueEntrance(System::Object* view, uint8_t kind) { Queue(pendingEntrances, view, kind); }

void BattleTurnMgr::QueueExit(System::Object* view, uint8_t kind) { Queue(pendingExits, view, kind); }

// Without a mover the waiting moves are dropped, not kept for later.
void BattleTurnMgr::Run(List<PendingUnitMove*>* list, bool entering)
{
    if (list == nullptr)
        return;
    for (int32_t i = 0; i < list->GetCount() && s_UnitMover != nullptr; ++i)
        s_UnitMover((*list)[i]->view, (*list)[i]->kind, entering);
    list->Clear();
}

void BattleTurnMgr::RunEntrances() { Run(pendingEntrances, true); }

void BattleTurnMgr::RunExits() { Run(pendingExits, false); }

void BattleTurnMgr::DropUnitMoves()
{
    for (List<PendingUnitMove*>* list : {pendingEntrances, pendingExits})
        if (list != nullptr)
            list->Clear();
}

// A kind outside 1 to 3 does nothing. A duration of 0 takes the kind's own seconds: kind 2 with 0
// shakes 60 times over 0.5 s at strength 0.4, and with 1.5 it keeps count and strength but lasts
// 1.5 s. The hook takes the seconds before the strength, the reverse of the table's order.
void BattleTurnMgr::ShakeCamera(int32_t kind, System::Object* target, float duration)
{
    (void)target;
    struct ShakeKind
    {
        int32_t count;
        float strength;
        float seconds;
    };
    static constexpr ShakeKind kKinds[3] = {{20, 0.2f, 0.2f}, {60, 0.4f, 0.5f}, {40, 0.5f, 0.8f}};
    if (kind < 1 || kind > 3 || s_CameraHooks.shake == nullptr)
        return;
    const ShakeKind& chosen = kKinds[kind - 1];
    s_CameraHooks.shake(chosen.count, duration != 0.0f ? duration : chosen.seconds, chosen.strength, kShakeRandomness);
}

void BattleTurnMgr::ResetCamera()
{
    if (s_CameraHooks.reset == nullptr || !BattleMgr::HasInstance())
        return;
    BattleMgr* battle = BattleMgr::get_Instance();
    const NuvraEngine::Vector3& origin = battle->GetArenaOrigin();
    // The time factor scales the length of the move, so the camera keeps step with the fight's
    // speed.
    s_CameraHooks.reset(origin.x, origin.y, origin.z, timeFactor * kCameraResetShare);
}

void BattleTurnMgr::MoveCamera(float x, float y, float z)
{
    if (s_CameraHooks.move != nullptr)
        s_CameraHooks.move(x, y, z, timeFactor * kCameraResetShare);
}

bool BattleTurnMgr::CheckBattleOver() { return CheckBattleOver(Manager()); }

// More than a test: it also records the winner, 1 when only side 0 stands and 2 when only side 1
// does. With both sides down it answers true and leaves the result byte as it was. Each side's
// scan stops at its first living unit.
bool BattleTurnMgr::CheckBattleOver(BattleMgr* mgr)
{
    bool alive[BattleMgr::kSideCount] = {false, false};
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        for (int32_t slot = 0; slot < BattleMgr::kSlotCount && !alive[side]; ++slot)
            alive[side] = mgr->GetFormationSlot(side, slot)->IsAlive();
    if (alive[1] && !alive[0])
        mgr->SetBattleResult(2);
    else if (alive[0] && !alive[1])
        mgr->SetBattleResult(1);
    return !(alive[0] && alive[1]);
}

void BattleTurnMgr::Step() { Step(Manager()); }

// The manager is looked up once a step: its unit lists are made with it and never replaced.
void BattleTurnMgr::Step(BattleMgr* mgr)
{
    // One step does one thing only: end the battle, resolve the priority batch, let one unit act
    // or turn the round over. The end is tested first so that nobody acts once a side has fallen.
    if (CheckBattleOver(mgr))
    {
        SetState(kBattleOver);
        return;
    }
    if (ResolvePriority(mgr))
        return;
    List<BattleManData*>* queue = mgr->GetUnitsToAct();
    // Needed before the count: ResolveNext neither resolves nor removes a head unit that is not
    // alive, so a fallen one left there would block the queue.
    DropFallen(queue);
    if (queue->GetCount() > 0)
    {
        ResolveNext(mgr, queue);
        return;
    }
    if (!mgr->IsServerPaced())
    {
        StartNextRound();
        return;
    }
    mgr->SendRoundDone();
}

// A strict order for the turn queue: the higher attribute 11 goes first, then the higher core.id,
// then the lower slot within a side. Between sides, side 0 goes first unless the side swap is set.
// With 120 against 95 the 120 acts first; at 120 each, an id of 30 goes before 12. A unit never
// outranks itself.
bool BattleTurnMgr::Outranks(const BattleManData* unit, const BattleManData* other)
{
    const uint32_t speed = unit->GetAttribute(11);
    const uint32_t otherSpeed = other->GetAttribute(11);
    if (otherSpeed != speed)
        return otherSpeed < speed;
    const uint16_t level = unit->GetRecord().core.id;
    const uint16_t otherLevel = other->GetRecord().core.id;
    if (otherLevel != level)
        return otherLevel < level;
    if (unit->GetSide() == other->GetSide())
        return unit->GetSlot() < other->GetSlot();
    return Manager()->GetSideSwap() ? other->GetSide() < unit->GetSide() : unit->GetSide() < other->GetSide();
}

// Puts the unit before the first one it outranks, which keeps the list sorted as long as it
// already was: attribute values 120 and 80 with a new 100 give 120, 100, 80.
void BattleTurnMgr::InsertPriority(List<BattleManData*>* list, BattleManData* unit)
{
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if (Outranks(unit, (*list)[i]))
        {
            list->Insert(i, unit);
            return;
        }
    list->Add(unit);
}

void BattleTurnMgr::BuildTurnOrder() { BuildTurnOrder(Manager()); }

// Adds to the queue without clearing it, so the queue should be empty beforehand or a waiting unit
// would stand in it twice. Step turns the round over only when the queue is empty. Units that are
// not alive get no turn.
void BattleTurnMgr::BuildTurnOrder(BattleMgr* mgr)
{
    mgr->GetActedUnits()->Clear();
    List<BattleManData*>* queue = mgr->GetUnitsToAct();
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        for (int32_t slot = 0; slot < BattleMgr::kSlotCount; ++slot)
            if (BattleManData* unit = mgr->GetFormationSlot(side, slot); unit->IsAlive())
                InsertPriority(queue, unit);
}

void BattleTurnMgr::AdvanceRound()
{
    BattleMgr* mgr = Manager();
    // The round is a byte and goes from 255 back to 0. The manager keeps its own copy, so both are
    // set together.
    round = static_cast<uint8_t>(round + 1);
    mgr->SetRoundNumber(round);
    ShowRound(mgr);
}

void BattleTurnMgr::ShowRound() const
{
    if (BattleMgr::HasInstance())
        ShowRound(BattleMgr::get_Instance());
}

void BattleTurnMgr::ShowRound(BattleMgr* mgr) const
{
    if (mgr != nullptr)
        mgr->ScreenChanges().Fire(BattleScreenChange{BattleScreenChange::Kind::RoundText, round});
}

// The turn order is built last because it reads who is alive and how fast; what the round's start,
// the tactics or the script change is then already in it.
void BattleTurnMgr::BeginRound()
{
    BattleMgr* mgr = Manager();
    AdvanceRound();
    mgr->BeginRoundForAll();
    mgr->ChooseTactics();
    TryBattleScriptNow();
    BuildTurnOrder(mgr);
}

// Numbers are positions in the queue as it stands, not fixed for the round: ResolveNext numbers
// again each time, so the unit about to act has the index 0.
void BattleTurnMgr::NumberQueue(List<BattleManData*>* queue)
{
    for (int32_t i = 0; i < queue->GetCount(); ++i)
        (*queue)[i]->SetOrderIndex(static_cast<uint8_t>(i));
}

void BattleTurnMgr::StartNextRound()
{
    BeginRound();
    BattleMgr* mgr = Manager();
    // The cards' skill texts of the round before go.
    mgr->ScreenChanges().Fire(BattleScreenChange{BattleScreenChange::Kind::ClearMarkerTexts});
    NumberQueue(mgr->GetUnitsToAct());
    // The battle may be over by now, for instance through the script tried in BeginRound; entering
    // the command phase would overwrite that state.
    if (state != kBattleOver)
        EnterCommandPhase();
}

void BattleTurnMgr::EnterCommandPhase()
{
    roundCountdown = kRoundCountdown;
    SetState(kCommandPhase);
}

// Moves units whose command this round uses a skill of the priority kind out of the turn queue
// into the priority queue, where Outranks decides the order and not the order of the commands. The
// old priority queue is emptied first, so a round without commands leaves none.
void BattleTurnMgr::PromotePriorityActors()
{
    Init();
    priorityQueue->Clear();
    BattleMgr* mgr = Manager();
    RoundCommandList* commands = nullptr;
    if (!mgr->GetRoundCommands()->TryGetValue(round, commands) || commands == nullptr || commands->commands == nullptr)
        return;
    List<BattleManData*>* queue = GetTurnQueue();
    for (int32_t c = 0; c < commands->commands->GetCount(); ++c)
    {
        const RoundCommand command = (*commands->commands)[c];
        if (BattleRules::FindSkill(command.skillId).value7 != kPriorityKind)
            continue;
        // The index moves on only when nothing was removed: taking B from A, B, C at 1 puts C at
        // 1, and it must still be looked at.
        for (int32_t i = 0; i < queue->GetCount();)
        {
            BattleManData* unit = (*queue)[i];
            if (unit->GetSide() == command.side && unit->GetSlot() == command.slot && mgr->PassesPriorityTest(unit))
            {
                queue->RemoveAt(i);
                InsertPriority(priorityQueue, unit);
                continue;
            }
            ++i;
        }
    }
}

// Resolves the unit's action and answers whether there is something to present, judged by the
// targets of the first action alone. On false the action has been resolved all the same, but no
// result is queued and nothing goes to the record store.
bool BattleTurnMgr::ResolveUnit(BattleMgr* mgr, BattleManData* unit)
{
    BattleEffectEntry orderSlot{};
    BattleManData* orderTarget = nullptr;
    BattleRules::TakeOrder(unit, orderSlot, orderTarget);
    const sFightInfo info = BattleRules::ResolveAction(mgr->GetTactic(unit->GetSide() != 0), unit, orderTarget, orderSlot);
    if (!HasTargets(info.actions[0]))
        return false;
    FightInfoBox* kept = nullptr;
    // Boxes given back by PresentResults are reused from the end of the list, where removal shifts
    // nothing. The whole info is overwritten, so nothing of the old action remains.
    if (spareBoxes != nullptr && spareBoxes->GetCount() > 0)
    {
        kept = (*spareBoxes)[spareBoxes->GetCount() - 1];
        spareBoxes->RemoveAt(spareBoxes->GetCount() - 1);
    }
    else
        kept = Runtime::New<FightInfoBox>();
    kept->info = info;
    results->Add(kept);
    if (BattleRecordStore::HasInstance())
        BattleRecordStore::get_Instance()->FormatAction(info);
    return true;
}

void BattleTurnMgr::ResolveNext()
{
    BattleMgr* mgr = Manager();
    ResolveNext(mgr, mgr->GetUnitsToAct());
}

// A living head unit uses up its turn even when its action has nothing to present, since the
// answer of ResolveUnit is not looked at. The queue thus gets shorter with every unit resolved.
void BattleTurnMgr::ResolveNext(BattleMgr* mgr, List<BattleManData*>* queue)
{
    Init();
    NumberQueue(queue);
    if (queue->GetCount() > 0 && (*queue)[0]->IsAlive())
    {
        ResolveUnit(mgr, (*queue)[0]);
        MarkActed(queue, mgr->GetActedUnits());
    }
}

bool BattleTurnMgr::ResolvePriority() { return ResolvePriority(Manager()); }

// The whole batch acts in one step, unlike the normal queue with its one unit a step. True means
// the step is used up, even if no unit had an outcome to show.
bool BattleTurnMgr::ResolvePriority(BattleMgr* mgr)
{
    Init();
    if (priorityQueue->GetCount() == 0)
        return false;
    for (int32_t i = 0; i < priorityQueue->GetCount(); ++i)
    {
        BattleManData* unit = (*priorityQueue)[i];
        unit->SetOrderIndex(static_cast<uint8_t>(i));
        // A unit that fell earlier in the batch does not act and ticks no counters, but it still
        // goes to the acted list.
        if (unit->IsAlive() && !ResolveUnit(mgr, unit))
            TickCounters();
        mgr->GetActedUnits()->Add(unit);
    }
    priorityQueue->Clear();
    // A batch without a presentable outcome has nothing to wait for.
    if (results->GetCount() > 0)
        PresentResults();
    return true;
}

void BattleTurnMgr::DropFallen() { DropFallen(GetTurnQueue()); }

void BattleTurnMgr::DropFallen(List<BattleManData*>* queue)
{
    // Runs backwards so that a removal shifts only units already looked at. Dropped units do not
    // go to the acted list.
    for (int32_t i = queue->GetCount() - 1; i >= 0; --i)
        if ((*queue)[i]->GetHp() == 0)
            queue->RemoveAt(i);
}

void BattleTurnMgr::MarkActed()
{
    BattleMgr* mgr = Manager();
    MarkActed(mgr->GetUnitsToAct(), mgr->GetActedUnits());
}

void BattleTurnMgr::MarkActed(List<BattleManData*>* queue, List<BattleManData*>* acted)
{
    if (queue->GetCount() == 0)
        return;
    acted->Add((*queue)[0]);
    queue->RemoveAt(0);
}

// The target position counts in the queue after the removal: moving 0 to 2 in A, B, C gives B, C,
// A. A position outside the queue changes nothing.
void BattleTurnMgr::MoveInQueue(int32_t from, int32_t to)
{
    List<BattleManData*>* queue = GetTurnQueue();
    if (from < 0 || to < 0 || from >= queue->GetCount() || to >= queue->GetCount())
        return;
    BattleManData* unit = (*queue)[from];
    queue->RemoveAt(from);
    queue->Insert(to, unit);
}

// Lowers every counter by 1, or by 2 while a combo is active. Counters are bytes, so 0 less 1
// becomes 255; with a combo, 1 and 3 become 255 and 1.
void BattleTurnMgr::TickCounters()
{
    Init();
    const uint8_t step = comboActive ? 2 : 1;
    for (int32_t i = 0; i < unitCounters->GetCount(); ++i)
        (*unitCounters)[i] = static_cast<uint8_t>((*unitCounters)[i] - step);
    spotlightEffects = false;
}

// Stores the order index the unit has at this moment; a later renumbering does not reach the
// stored value, and equal values may stand side by side.
void BattleTurnMgr::AddCounter(const BattleManData* unit)
{
    Init();
    unitCounters->Add(unit->GetOrderIndex());
}

// Also true before the list has been made, when no counter can hold the value.
bool BattleTurnMgr::IsCounterFree(uint8_t value) const
{
    if (unitCounters == nullptr)
        return true;
    for (int32_t i = 0; i < unitCounters->GetCount(); ++i)
        if ((*unitCounters)[i] == value)
            return false;
    return true;
}

void BattleTurnMgr::RegisterClass(Runtime::ClassBuilder<BattleTurnMgr>& builder)
{
    builder.Field("deferredActions", &BattleTurnMgr::deferredActions);
    builder.Field("pendingEntrances", &BattleTurnMgr::pendingEntrances);
    builder.Field("pendingExits", &BattleTurnMgr::pendingExits);
    builder.Field("results", &BattleTurnMgr::results);
    builder.Field("openingRoutine", &BattleTurnMgr::openingRoutine);
    builder.Field("priorityQueue", &BattleTurnMgr::priorityQueue);
    builder.Field("unitCounters", &BattleTurnMgr::unitCounters);
    builder.Field("spotlightEffects", &BattleTurnMgr::spotlightEffects);
    builder.Field("presenting", &BattleTurnMgr::presenting);
    builder.Field("timeFactor", &BattleTurnMgr::timeFactor);
    builder.Field("state", &BattleTurnMgr::state);
    builder.Method<&BattleTurnMgr::Update>("Update");
}

void PendingUnitMove::RegisterClass(Runtime::ClassBuilder<PendingUnitMove>& builder)
{
    builder.Field("view", &PendingUnitMove::view);
    builder.Field("kind", &PendingUnitMove::kind);
}

void DeferredScriptStart::RegisterClass(Runtime::ClassBuilder<DeferredScriptStart>& builder)
{
    builder.Field("target", &DeferredScriptStart::target);
    builder.Field("scriptId", &DeferredScriptStart::scriptId);
    builder.Field("characterId", &DeferredScriptStart::characterId);
}

void RegisterBattleTurnMgrClass()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a call that comes back here during registration returns at once. A
    // second run would add the reset hooks again.
    s_Registered = true;
    RegisterGameFrameworkClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<DeferredScriptStart, System::Object>(game, "", "DeferredScriptStart");
    Runtime::RegisterClass<PendingUnitMove, System::Object>(game, "", "PendingUnitMove");
    Runtime::RegisterClass<BattleTurnMgr, CachedBehaviour>(game, "", "BattleTurnMgr");
    // The reset clears the round and the previous state but keeps the current state, and does
    // nothing when there is no controller.
    BattleMgr::AddResetHook([] {
        if (BattleTurnMgr::HasInstance())
            BattleTurnMgr::get_Instance()->ClearRoundAndPreviousState();
    });
    // A new battle starts without the last battle's rewards, totals and caption.
    RegisterBattleResultClasses();
    BattleMgr::AddResetHook([] {
        if (BattleResultMgr::HasInstance())
            BattleResultMgr::get_Instance()->Reset();
    });
    // Units a script summons or removes enter or leave the field through the presentation; a
    // joining unit's animators take the battle's speed.
    BattleMgr::SetRosterHooks({[](System::Object* view, uint8_t kind) {
                                   if (BattleTurnMgr::HasInstance())
                                       BattleTurnMgr::get_Instance()->QueueEntrance(view, kind);
                                   BattleMgr::get_Instance()->ApplyAnimatorSpeed();
                               },
                               [](System::Object* view, uint8_t kind) {
                                   if (BattleTurnMgr::HasInstance())
                                       BattleTurnMgr::get_Instance()->QueueExit(view, kind);
                               }});
    // A unit's death queues its death script, which the next update starts.
    BattleManData::SetDeathHook([](System::Object* target, int32_t scriptId, uint8_t slot) {
        // The unit's slot is passed on as the characterId of the queued start.
        if (BattleTurnMgr::HasInstance())
            BattleTurnMgr::get_Instance()->QueueScript(target, scriptId, slot);
    });
}
