#include "game/world/startup/ActivityWiring.h"

#include "game/windows/achievements/AchievementMgr.h"
#include "game/windows/activities/ActivityMgr.h"
#include "game/windows/audio/GameAudioMgr.h"
#include "game/windows/scene/SceneHandlers.h"
#include "game/windows/territory/TerritoryMgr.h"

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

void EnterScenesOnce()
{
    AchievementMgr::get_Instance()->OnFirstEnter();
}

void PlaySoundOnce(int32_t id)
{
    GameAudioMgr::get_Instance()->Play(id, false, 1.0f);
}
} // namespace

void InstallActivityWiring()
{
    ActivityMgr::SetResetListener(&ResetTerritory);
    ActivityMgr::SetTerritoryIdSource(&ClaimedTerritoryId);
    ActivityMgr::SetTerritoryValueSource(&TerritoryValue);
    SceneHandlers::SetArrivalListener(&EnterScenesOnce);
    AchievementMgr::SetSoundPlayer(&PlaySoundOnce);
}
