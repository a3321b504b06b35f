#include "game/features/optionmenu/views/ActionMenuLine.h"
#include "game/features/optionmenu/views/MenuSources.h"
#include "game/features/shop/PickMgr.h"

// The optionmenu views' windows, panels and cells.
void RegisterOptionmenuViews()
{
    RegisterMenuListClasses();
    RegisterActionMenuLineClasses();
    // The menu's shop entries open window 18 at their tab.
    MenuEntryAction::SetShopOpener([](int32_t tab) { PickMgr::get_Instance()->ShowWindow18WithValue(tab); });
}
