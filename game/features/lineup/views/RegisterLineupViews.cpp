#include "game/features/guide/GuideMgr.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/views/SlotDetailWindow.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/lineup/views/SlotUpgradePanel.h"

// The lineup views' windows, panels and cells.
void RegisterLineupViews()
{
    RegisterSlotItemStageUpClasses();
    RegisterSlotDetailClasses();
    RegisterSlotItemTrainingClasses();
}

// Its message handlers and the hooks set with them, when the network client builds its handler
// table.
void RegisterLineupViewsHandlers()
{
    SlotUpgradePanel::RegisterHandlers();
    // Window 13 takes no touches while a guide runs.
    FormationWindow::SetGuideRunning([] { return GuideMgr::HasInstance() && GuideMgr::get_Instance()->IsRunning(); });
}
