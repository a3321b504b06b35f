#include "game/features/activities/SelectionListMgr.h"
#include "game/features/activities/views/ActivitySlotLineCell.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/views/CategoryListWindow.h"
#include "game/features/activities/views/TaskSlotPanel.h"
#include "game/features/activities/views/Window48.h"
#include "game/net/NetClient.h"

// The activities views' windows, panels and cells (window 88's selection lines first; window 114
// over the activity tabs; window 36's mode-1 panel, the task slots', with its 15/26 handler).
void RegisterActivitiesViews()
{
    RegisterSelectionListClasses();
    RegisterActivitySlotClasses();
    RegisterActivityWindowClasses();
    RegisterCategoryListClasses();
    RegisterWindow48Classes();
    InstallTaskSlotPanel();
}

// The activities views' message handlers: window 48's refresh of the timed activity's lists.
void RegisterActivitiesViewsHandlers()
{
    constexpr uint8_t kTimedActivityGroup = 19;
    NetClient::RegisterHandler(kTimedActivityGroup, 9, &Window48::OnListResult);
    NetClient::RegisterHandler(kTimedActivityGroup, 12, &Window48::OnListResult);
}
