#include "game/features/battle/BattleScriptHooks.h"
#include "game/features/battle/ScriptTweenPlayer.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/battle/EncounterCheck.h"
#include "game/features/battle/BattlePrepMgr.h"
#include "game/features/flaggroups/FlagGroupMgr.h"

#include "game/features/party/PartyMgr.h"
#include "game/features/scene/SceneMgr.h"

#include "game/script/EventConditionTable.h"
#include "game/script/EventScriptHost.h"
#include "game/script/EventScriptRun.h"
#include "game/script/PendingBattle.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/Tween.h"
#include "platform/runtime/MetadataRegistry.h"
#include "game/features/battle/BattleSequence.h"
#include "game/features/battle/BattleGroundLoad.h"
#include "game/features/battle/BattleGroundSlide.h"
#include "game/features/battle/BattleStartRoutine.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/BattleStagedActions.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRulesClasses.h"

namespace
{
constexpr int32_t kNoValue = EventConditionTable::kAbsent;

// The battle conditions answer only during a busy battle; elsewhere they end the script.
bool OutsideBattle(EventScriptRun& run)
{
    if (BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsBusy())
        return false;
    run.result = EventScriptRun::kEnd;
    return true;
}

// 402: value 1 (1 or 2) must equal the side byte.
bool SideCondition(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (OutsideBattle(run))
        return false;
    if (v->At(1) != 1 && v->At(1) != 2)
    {
        run.result = EventScriptRun::kEnd;
        return false;
    }
    return BattleMgr::get_Instance()->GetSideByte() == v->At(1);
}

// 407: value 1 names a phase: 1 -> 3, 2 -> 6, 3 -> 1, 4 -> 2.
bool PhaseCondition(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (OutsideBattle(run))
        return false;
    static const int32_t kPhases[] = {3, 6, 1, 2};
    const int32_t which = v->At(1);
    return which >= 1 && which <= 4 && BattleMgr::get_Instance()->GetPhase() == kPhases[which - 1];
}

// 408: the round counter against value 2 with operator value 1; without an operator, value 3:
// 0 the counter is 0, -1 always, else the counter is a multiple of it.
bool CounterCondition(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (OutsideBattle(run))
        return false;
    const int32_t counter = BattleMgr::get_Instance()->GetRoundCounter();
    const int32_t op = v->At(1);
    if (op >= 1 && op <= 6)
        return EventConditionTable::CompareInt(counter, op, v->At(2));
    const int32_t every = v->At(3);
    if (every == 0)
        return counter == 0;
    if (every == -1)
        return true;
    return counter % every == 0;
}

// 405: the fighters of one side's cells: side value 1 (1 the player's, 2 the other), mode value
// 2 (2 every listed cell as wanted, 3 any, 1 none); cells a6-a10 (1-9; the list ends at the
// first absent one) with the wanted state a11-a15 (1 a living fighter stands there, 2 the cell
// is empty or its fighter down) and, when given, the unit id a16-a20 that must stand there. A
// side, mode, cell or state out of range ends the script.
bool FighterCondition(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (OutsideBattle(run))
        return false;
    const int32_t side = v->At(1);
    const int32_t mode = v->At(2);
    if (side < 1 || side > 2 || mode < 1 || mode > 3)
    {
        run.result = EventScriptRun::kEnd;
        return false;
    }
    BattleMgr* battle = BattleMgr::get_Instance();
    for (int32_t i = 0; i < 5; ++i)
    {
        const int32_t cell = v->At(6 + i);
        if (cell == kNoValue)
            return EventConditionTable::ListModeAtEnd(mode);
        const int32_t wanted = v->At(11 + i);
        if (cell < 1 || cell > 9 || (wanted != 1 && wanted != 2))
        {
            run.result = EventScriptRun::kEnd;
            return false;
        }
        const BattleManData* unit = battle->GetFormationSlot(side - 1, cell - 1);
        const bool alive = unit != nullptr && unit->GetUnitId() != 0 && unit->GetHp() != 0;
        const int32_t unitId = v->At(16 + i);
        const bool asWanted = alive == (wanted == 1) &&
                              (unitId == kNoValue || (unit != nullptr && unit->GetUnitId() == unitId));
        if (const int32_t answer = EventConditionTable::ListModeAfter(mode, asWanted); answer >= 0)
            return answer == 1;
    }
    return EventConditionTable::ListModeAtEnd(mode);
}

bool InBattle()
{
    return BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle();
}

bool Busy()
{
    return BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsBusy();
}

// The manager is made on the first start; once it is gone for good the start has nowhere to go.
// The request is kept, then played as a scripted battle: the 64-bit key is the battle-kind
// record's bytes 0-7 (lowest byte first) and the 16-bit key its bytes 8-9, the two flags the
// leader's and the second unit's slots, the count the own monster group and the ids the enemy
// groups.
void Launch(const PendingBattle& battle)
{
    BattleMgr* manager = BattleMgr::get_Instance();
    if (manager == nullptr)
        return;
    manager->StartBattle(battle.GetKey64(), battle.GetKey16(), battle.GetFlagA(), battle.GetFlagB(), battle.GetCount(),
                         battle.GetIds());
    uint8_t kind[8];
    for (int32_t i = 0; i < 8; ++i)
        kind[i] = static_cast<uint8_t>(battle.GetKey64() >> (8 * i));
    manager->StartScriptedBattle(kind, battle.GetKey16(), battle.GetFlagA(), battle.GetFlagB(), battle.GetCount(),
                                 battle.GetIds());
}
} // namespace

void RegisterBattleClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterBattleRulesClasses();
    RegisterPartyClasses();
    RegisterFlagGroupClasses();
    RegisterEncounterClasses();
    RegisterBattlePrepClasses();
    RegisterBattleTurnMgrClass();
    // The unit cards' bars tween (their classes are the battle views'); the script tween player
    // hears the windows' events.
    RegisterTweeningClasses();
    RegisterGameEventHubClasses();
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BattleSequence, System::Object>(game, "", "BattleSequence");
    Runtime::RegisterClass<BattleGroundSlideRoutine, System::Object>(game, "", "BattleGroundSlideRoutine");
    Runtime::RegisterClass<BattleGroundLoadRoutine, System::Object>(game, "", "BattleGroundLoadRoutine");
    Runtime::RegisterClass<LoadGroundRoutine, System::Object>(game, "", "LoadGroundRoutine");
    Runtime::RegisterClass<BattleStartRoutine, System::Object>(game, "", "BattleStartRoutine");
    Runtime::RegisterClass<ScriptTweenPlayer, System::Object>(game, "", "ScriptTweenPlayer");
    InstallBattleStagedActions();
    SceneMgr::AddReturnCleanup([] {
        if (BattleMgr::HasInstance())
            BattleMgr::get_Instance()->CleanUpBattle();
    });
    EventScriptHost host = EventScriptHost::Get();
    host.isInBattle = &InBattle;
    host.isBattleBusy = &Busy;
    host.launchBattle = &Launch;
    EventScriptHost::Install(host);
    EventConditionTable::InstallHandler(402, &SideCondition);
    EventConditionTable::InstallHandler(405, &FighterCondition);
    EventConditionTable::InstallHandler(407, &PhaseCondition);
    EventConditionTable::InstallHandler(408, &CounterCondition);
}
