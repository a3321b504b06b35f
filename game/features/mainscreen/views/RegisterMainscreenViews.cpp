#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/StageRules.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/territory/TerritoryMgr.h"
#include "game/ui/gameutil/GameUtil.h"

#include <algorithm>

namespace
{
// The main screen's timed event is the group-19 timed activity; the progress line of special
// scenes is the territory's heads-up line (10/32). Window 42's button waits for the gate stage's
// clear flag; mark M (without a buff) is the entry list's notice flag; the markers show the
// timed effects' icons; the portrait is the unit icon of the player's first row, and the
// minimap's player icon the map window's portrait of the player.
void InstallMainScreenSources()
{
    MainHudSources sources = MainHudWindow::GetSources();
    sources.timedEventState = [] {
        const TimedActivityMgr* activity = TimedActivityMgr::get_Instance();
        return activity->IsActive() ? static_cast<int32_t>(std::max<uint32_t>(activity->GetActivityId(), 1)) : 0;
    };
    sources.timedEventEnded = [] { return !TimedActivityMgr::get_Instance()->IsActive(); };
    sources.timedEventRemaining = [] { return TimedActivityMgr::get_Instance()->GetRemainingTime().GetTotalSeconds(); };
    sources.lineColourFlag = [](int32_t line) { return TimedActivityMgr::get_Instance()->GetValueA(line - 1); };
    sources.progressLine = [](int32_t line) {
        const TerritoryMgr* territory = TerritoryMgr::get_Instance();
        return line == 1 ? territory->GetHudProgressText() : territory->GetHudStatusText();
    };
    sources.stageDone = [](int32_t stageId) { return StageRules::IsCleared(*DataMgr::get_Instance(), static_cast<uint32_t>(stageId)); };
    sources.entryNoticeFlag = [] { return EntryListMgr::get_Instance()->GetNoticeFlag() != 0; };
    sources.iconSprite = &GameUtil::GetStatusEffectIconSprite;
    sources.portraitSprite = &GameUtil::GetUnitIcon;
    sources.minimapIcon = &MapWindow::PlayerPortraitSprite;
    MainHudWindow::SetSources(sources);
}
} // namespace

// The main screen's window and what it reads of the timed activity and the territory.
void RegisterMainscreenViews()
{
    RegisterMainScreenClasses();
    PlayerDataHandlers::SetPanelListener(&MainHudWindow::RefreshPanelIfActive);
    PlayerDataHandlers::SetPortraitListener(&MainHudWindow::RefreshPortraitIfLoaded);
    InstallMainScreenSources();
}

// Its message handlers and the hooks set with them, when the network client builds its handler
// table.
void RegisterMainscreenViewsHandlers()
{
    TimedEffectMgr::SetHudRefresher([] {
        MainHudWindow* hud = MainHudWindow::Get();
        if (hud != nullptr && hud->get_gameObject()->get_activeInHierarchy())
            hud->RefreshMarkers();
    });
}
