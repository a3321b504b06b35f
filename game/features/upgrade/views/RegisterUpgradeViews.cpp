#include "game/features/upgrade/SceneUpgradeMgr.h"
#include "game/features/upgrade/views/CharacterUpgradeWindow.h"
#include "game/features/upgrade/views/Window59.h"

// The upgrade's windows, and window 59's reload as the scene upgrade's view (the manager reaches
// its window through it).
void RegisterUpgradeViews()
{
    RegisterWindow59Classes();
    RegisterCharacterUpgradeWindowClasses();
    CharacterUpgradeWindow::InstallHooks();
    SceneUpgradeView view = SceneUpgradeMgr::GetView();
    view.refreshWindow59 = &Window59::ReloadIfShown;
    SceneUpgradeMgr::InstallView(view);
}
