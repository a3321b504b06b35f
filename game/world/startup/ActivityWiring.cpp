#include "game/world/startup/ActivityWiring.h"

#include "game/features/achievements/AchievementMgr.h"
#include "engine/ui/Image.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/AutoRunMgr.h"
#include "game/features/battle/BattlePrepMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/framework/WorldStateCheck.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/Group19Mgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/features/activities/PrizeTrackActivity.h"
#include "game/features/activities/RewardRowActivity.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/progress/TierGroupMgr.h"
#include "game/features/scene/SceneHandlers.h"
#include "game/features/territory/TerritoryMgr.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"

#include <cstdint>

namespace
{
// The map helpers number the territory values 0-5 (featured roles) and 6 (the claimed detail id).
constexpr int32_t kClaimedDetailValue = 6;

void ResetTerritory(uint16_t)
{
    TerritoryMgr::get_Instance()->Reset();
}

uint16_t ClaimedTerritoryId()
{
    return TerritoryMgr::HasInstance() ? TerritoryMgr::get_Instance()->GetClaimedId() : 0;
}

// The featured roles' values are read from role records the tables do not carry yet: 0.
uint32_t TerritoryValue(int32_t index)
{
    if (index != kClaimedDetailValue || !TerritoryMgr::HasInstance())
        return 0;
    return TerritoryMgr::get_Instance()->GetClaimedDetailId();
}

uint32_t PartyLeaderId()
{
    return PartyMgr::HasInstance() ? PartyMgr::get_Instance()->GetLeaderId() : 0;
}

// The scene arrival (2/2): the timed effects' ends are checked (an ended one asks for the list),
// then the achievements' first-entry queries run.
void OnSceneArrival()
{
    TimedEffectMgr::get_Instance()->CheckExpiry();
    AchievementMgr::get_Instance()->OnFirstEnter();
}

// A scene entry (2/1): the timed activity keeps its position and the main screen's two event
// lines become empty.
void OnSceneEntry(float x, float z)
{
    TimedActivityMgr::get_Instance()->SetStoredPosition(x, z);
    TerritoryMgr::get_Instance()->ClearHudTexts();
}

void PlaySoundOnce(int32_t id)
{
    GameAudioMgr::get_Instance()->Play(id, false, 1.0f);
}

// The prize track's scene effects, each a child of an image slot of the loaded window 88 with the
// step's scale offset; none without the window or the slot.
System::Object* PlayTrackEffect(int32_t effectId, int32_t slot, float x, float y, float z)
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    NuvraEngine::UI::Image* image = window != nullptr ? window->GetImage(slot) : nullptr;
    if (image == nullptr)
        return nullptr;
    return SceneFx::PlayEffectScaled(0, static_cast<uint16_t>(effectId), 0, false, image->get_transform(), nullptr,
                                     NuvraEngine::Vector3{x, y, z}, 0.0f);
}

// The handles are those PlayTrackEffect and PlayFundEffect returned.
void StopTrackEffect(System::Object* handle)
{
    if (handle != nullptr)
        SceneFx::StopEffect(static_cast<FxHandle*>(handle));
}
// The fund's highlight of a claimable row, looping under its item slot until the page stops it.
System::Object* PlayFundEffect(int32_t effectId, NuvraEngine::Transform* parent)
{
    return SceneFx::PlayEffect(0, static_cast<uint16_t>(effectId), true, parent);
}

// A tier group's schedule is the activity cache's entry of its schedule id: a server-timed entry
// is open within its times, any other always (the cached entry names no weekly days).
void OnTierScheduleEntry(System::Object* target, bool found, ActivityEntry* entry)
{
    TierSchedule schedule{};
    if (found && entry != nullptr)
    {
        schedule.alwaysOpen = entry->IsServerTimed() ? 1 : 0;
        schedule.startTime = entry->GetStartTime();
        schedule.endTime = entry->GetEndTime();
    }
    static_cast<TierGroup*>(target)->OnSchedule(found && entry != nullptr, schedule);
}

void RequestTierSchedule(uint16_t entryId, TierGroup* group)
{
    ActivityMgr::get_Instance()->RequestEntryById(entryId, &OnTierScheduleEntry, group);
}

// The auto-run's facts that the game keeps: group 19's flag word and stop flag, the battle's busy
// byte, the battle preparation's phase and start lock, the event scripts' run and hold (their
// pause), the player's readiness (the world's blocking states), the main actor's walk to a target
// and the stage's cleared flag.
bool Group19Flagged()
{
    return Group19Mgr::HasInstance() && Group19Mgr::get_Instance()->IsStateSet();
}

bool Group19Stopped()
{
    return Group19Mgr::HasInstance() && Group19Mgr::get_Instance()->IsStopped();
}

bool BattleBusy()
{
    return BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsBusy();
}

bool ScriptRunning()
{
    return EventScriptMgr::HasInstance() && EventScriptMgr::get_Instance()->IsRunning();
}

bool ScriptHolding()
{
    return EventScriptMgr::HasInstance() && EventScriptMgr::get_Instance()->IsPaused();
}

int32_t BattlePhase()
{
    return BattlePrepMgr::HasInstance() ? BattlePrepMgr::get_Instance()->GetPhase() : 0;
}

bool BattleStartLocked()
{
    return BattlePrepMgr::HasInstance() && BattlePrepMgr::get_Instance()->GetStartLock() != 0;
}

bool MainActorMoving()
{
    SceneActor* actor = SceneActorMgr::FindMainActor();
    return actor != nullptr && actor->IsMovingToTarget();
}

bool StageCleared()
{
    return SceneMgr::HasInstance() && SceneMgr::get_Instance()->IsStageCleared();
}
} // namespace

void InstallAutoRunWorld()
{
    AutoRunWorld world = AutoRunMgr::World();
    world.isFlagged = &Group19Flagged;
    world.isStopped = &Group19Stopped;
    world.battleBusy = &BattleBusy;
    world.scriptRunning = &ScriptRunning;
    world.scriptHolding = &ScriptHolding;
    world.battlePhase = &BattlePhase;
    world.battleStartLocked = &BattleStartLocked;
    world.playerFree = &WorldStateCheck::IsPlayerFree;
    world.mainActorMoving = &MainActorMoving;
    world.stageCleared = &StageCleared;
    AutoRunMgr::SetWorld(world);
}

void InstallWindow88Opener()
{
    Window88View view = Window88Mgr::GetView();
    view.open = &ActivityWindow::Open;
    Window88Mgr::SetView(view);
}

void InstallActivityWiring()
{
    // Conditional pages and rows of window 88 show only while window 78's flag is clear.
    Window88Mgr::SetHideFlagSource([] { return StepChainMgr::HasInstance() && StepChainMgr::get_Instance()->GetWindow78Flag() != 0; });
    ActivityMgr::SetResetListener(&ResetTerritory);
    ActivityMgr::SetTerritoryIdSource(&ClaimedTerritoryId);
    ActivityMgr::SetTerritoryValueSource(&TerritoryValue);
    ActivityMgr::SetTerritoryExtraAction([] { TerritoryMgr::get_Instance()->BeginPaidExtra(); });
    ActivityMgr::SetPartyLeaderSource(&PartyLeaderId);
    SceneHandlers::SetArrivalListener(&OnSceneArrival);
    SceneHandlers::SetEntryListener(&OnSceneEntry);
    AchievementMgr::SetSoundPlayer(&PlaySoundOnce);
    ActivityWindow::InstallView();
    PrizeTrackHooks hooks = PrizeTrackActivity::GetHooks();
    hooks.playEffect = &PlayTrackEffect;
    hooks.stopEffect = &StopTrackEffect;
    PrizeTrackActivity::SetHooks(hooks);
    FundActivity::SetEffectHooks(&PlayFundEffect, &StopTrackEffect);
    TierGroup::SetScheduleRequest(&RequestTierSchedule);
    InstallAutoRunWorld();
}
