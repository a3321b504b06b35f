// The battle harnesses' process: the game's engine set-up with the routines' delayed calls on a
// clock of the harness's own, the game's features and handlers, the UI manager, the automatic
// fight's tables, stage 1's monster group (monster 1 in cells 0 and 4) and flag group 1 (player
// flags 1 and 9). EndBattleFuzzRoutines stops every routine and runs the delayed calls until the
// routine manager's list is empty (a stop is read at the routine's next step, which a wait of up
// to 20 s puts off), so that no input leaves routines, their engine coroutines or objects
// destroyed at a frame's end behind for the next. Main thread.
#pragma once

#include "GameFuzzSetup.h"

#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/TimeManager.h"
#include "game/data/DataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/features/flaggroups/FlagGroupMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "tools/battle/BattleTableWriter.h"

namespace BattleFuzz
{
inline double& Now()
{
    static double s_Now = 0.0;
    return s_Now;
}

inline double ReadNow()
{
    return Now();
}

inline Nuvra::DelayedCallManager& DelayedCalls()
{
    static Nuvra::DelayedCallManager calls(kMemBaseObject, kCreateObjectDefault);
    return calls;
}

// The clock moves on by the seconds; the time manager and the delayed calls (routine steps) run.
inline void RunDelayedCalls(double seconds)
{
    Now() += seconds;
    Nuvra::GetTimeManager().Update();
    DelayedCalls().Update(Nuvra::DelayedCallManager::kRunDynamicFrameRate);
}

inline void EndRoutines()
{
    for (int32_t frame = 0; frame < 4 && CoroutineMgr::get_Count() > 0; ++frame)
    {
        CoroutineMgr::StopAll();
        RunDelayedCalls(frame == 0 ? 0.02 : 20.0);
    }
}

inline UIMgr* Initialize(const char* domain)
{
    InitializeGameFuzzEngine(domain);
    Nuvra::TimeManager& time = Nuvra::GetTimeManager();
    time.SetRealTimeSource(&ReadNow);
    time.SetMaximumTimestep(30.0f);
    time.Reset();
    time.ResetTime(true);
    SetManagerInContext(ManagerContext::kDelayedCallManager, &DelayedCalls());
    RunDelayedCalls(0.02);
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    BattleTableWriter::StoreAutomaticFight();
    DataMgr* data = DataMgr::get_Instance();
    const uint16_t one = 1;
    // GCC 12 warns about the members these designated initializers leave out, which are
    // value-initialized as meant.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    const MonsterRow monster{.templateId = 1, .growthTemplateId = 1, .levelWord = 1u << 16 | 1, .formValue = 10u << 16};
    data->SetMonsterRows(&one, &monster, 1);
    MonsterLevelRow level{};
    level.scale = 2762;
    data->SetMonsterLevelRows(&one, &level, 1);
    StatTemplateRow stats{};
    for (int32_t& value : stats.values)
        value = 100;
    data->SetStatTemplates(&one, &stats, 1);
    const ModelDefRow model{.modelId = 1};
    data->SetModelDefs(&one, &model, 1);
    MonsterGroupRow group{.tacticGroupId = 1};
    group.members[0].monsterId = 1;
    group.members[4] = {.monsterId = 1, .overrides = {0, 0, 500, 0, 0}, .deathValue = 3};
#pragma GCC diagnostic pop
    data->SetMonsterGroups(&one, &group, 1);
    auto* flags = System::ArrayOf<int32_t>::New(2);
    flags->At(0) = 1;
    flags->At(1) = 9;
    FlagGroup* flagGroup = Runtime::New<FlagGroup>();
    flagGroup->Init(1, flags);
    FlagGroupMgr::get_Instance()->AddGroup(flagGroup);
    return ui;
}
} // namespace BattleFuzz
