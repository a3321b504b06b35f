/*
 * Supplies a tab's default back and close navigation, which does nothing without a UI manager, and
 * a cached lookup of the owning window.
 */
#include "game/features/entries/views/UnitUpgradeTab.h"

#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/ui/UIMgr.h"

void UnitUpgradeTab::GoBack()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

void UnitUpgradeTab::Close()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
}

UnitUpgradeWindow* UnitUpgradeTab::GetOwnerWindow()
{
    if (NuvraEngine::Object::op_Implicit(ownerWindow))
        return ownerWindow;
    // A destroyed window's pointer can still be non-null, so it is cleared first; if the lookup
    // then fails, callers get null instead of the dead object.
    ownerWindow = nullptr;
    UnitUpgradeWindow* found = nullptr;
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow(UnitUpgradeWindow::kWindowId, found) &&
        NuvraEngine::Object::op_Implicit(found))
        ownerWindow = found;
    return ownerWindow;
}
