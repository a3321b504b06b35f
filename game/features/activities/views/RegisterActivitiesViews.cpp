#include "game/features/activities/views/ActivitySlotLineCell.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/views/Window48.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/stepchain/StepChainMgr.h"

// The activities views' windows, panels and cells.
void RegisterActivitiesViews()
{
    RegisterActivitySlotClasses();
    RegisterActivityWindowClasses();
}

// The activities views' hooks, set when the network client builds its handler table.
void RegisterActivitiesViewsHandlers()
{
    Window48::SetCharacterWindowOpener(
        [](uint16_t id) { EntryListMgr::get_Instance()->OpenWindow17WithTarget(id, nullptr); });
    Window48::SetWindow78Opener([](int32_t flag) { StepChainMgr::get_Instance()->SetWindow78Shown(flag); });
}
