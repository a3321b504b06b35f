/*
 * Connects the event scripts to the battle manager. Script conditions read the manager's side,
 * phase and round counter, and two small functions answer whether a battle is on or busy. A
 * script's battle request travels through Launch to StartBattle, which records it and raises a
 * count. RegisterBattleClasses must run before scripts can use these hooks, since it installs both
 * the host functions and the condition handlers.
 */
#include "game/windows/battle/BattleMgr.h"

#include "game/script/EventConditionTable.h"
#include "game/script/EventScriptHost.h"
#include "game/script/EventScriptRun.h"
#include "game/script/PendingBattle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

#include <cstring>

namespace
{
constexpr int32_t kNoValue = EventConditionTable::kAbsent;

// The battle conditions answer only during a busy battle; elsewhere they end the script.
bool OutsideBattle(EventScriptRun& run)
{
    // HasInstance is asked first, so a missing manager counts as being outside a battle.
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
    // A value other than 1 or 2 ends the script, whereas a valid side that does not match only
    // makes the condition false.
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
    // A number outside 1 to 4 makes the condition false without ending the script. The range test
    // also guards the table index: value 2 reads entry 1, phase 6.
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
    // Operators 1 to 6 compare with value 2; with any other number value 2 is ignored and value 3
    // decides.
    if (op >= 1 && op <= 6)
        return EventConditionTable::CompareInt(counter, op, v->At(2));
    const int32_t every = v->At(3);
    // Handled before the remainder below, which would otherwise divide by zero.
    if (every == 0)
        return counter == 0;
    if (every == -1)
        return true;
    // With value 3 equal to 3, counters 0, 3 and 6 pass and 4 does not.
    return counter % every == 0;
}

bool InBattle()
{
    return BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle();
}

bool Busy()
{
    return BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsBusy();
}

void Launch(const PendingBattle& battle)
{
    BattleMgr::get_Instance()->StartBattle(battle.GetKey64(), battle.GetKey16(), battle.GetFlagA(), battle.GetFlagB(),
                                           battle.GetCount(), battle.GetIds());
}
} // namespace

// Replaces the previous request, so only the latest one can be read back, while startCount shows
// that a new one came in even if its contents are equal.
void BattleMgr::StartBattle(uint64_t key64, uint16_t key16, uint8_t flagA, uint8_t flagB, int16_t count,
                            System::ArrayOf<int32_t>* ids)
{
    // The ids are copied so that later changes to the caller's array do not alter the stored
    // request. Null stays null, and an empty array becomes a new empty one.
    System::ArrayOf<int32_t>* copy = nullptr;
    if (ids != nullptr)
    {
        copy = System::ArrayOf<int32_t>::New(ids->GetLength());
        if (ids->GetLength() > 0)
            std::memcpy(copy->Data(), ids->Data(), sizeof(int32_t) * static_cast<size_t>(ids->GetLength()));
    }
    lastStart = StartRequest{key64, key16, flagA, flagB, count, copy};
    ++startCount;
}

void BattleMgr::RegisterClass(Runtime::ClassBuilder<BattleMgr>& builder)
{
    builder.Field("inBattle", &BattleMgr::inBattle);
    builder.Field("busy", &BattleMgr::busy);
    builder.Field("sideByte", &BattleMgr::sideByte);
    builder.Field("phase", &BattleMgr::phase);
    builder.Field("roundCounter", &BattleMgr::roundCounter);
    builder.Field("startCount", &BattleMgr::startCount);
}

void RegisterBattleClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<BattleMgr, System::Object>(game, "", "BattleMgr");
    // Starts from the host already installed and replaces three entries, so the other hooks keep
    // their values.
    EventScriptHost host = EventScriptHost::Get();
    host.isInBattle = &InBattle;
    host.isBattleBusy = &Busy;
    host.launchBattle = &Launch;
    EventScriptHost::Install(host);
    EventConditionTable::InstallHandler(402, &SideCondition);
    EventConditionTable::InstallHandler(407, &PhaseCondition);
    EventConditionTable::InstallHandler(408, &CounterCondition);
}
