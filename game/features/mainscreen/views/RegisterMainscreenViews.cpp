#include "engine/scripting/api/core/GameObject.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/playerdata/PlayerDataHandlers.h"

// The main screen's window.
void RegisterMainscreenViews()
{
    RegisterMainScreenClasses();
    PlayerDataHandlers::SetPanelListener(&MainHudWindow::RefreshPanelIfActive);
    PlayerDataHandlers::SetPortraitListener(&MainHudWindow::RefreshPortraitIfLoaded);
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
