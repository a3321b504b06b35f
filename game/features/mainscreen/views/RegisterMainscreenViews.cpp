#include "engine/scripting/api/core/GameObject.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/territory/TerritoryMgr.h"

#include <algorithm>

namespace
{
// The main screen's timed event is the group-19 timed activity; the progress line of special
// scenes is the territory's heads-up line (10/32).
void InstallMainScreenSources()
{
    MainHudSources sources;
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
