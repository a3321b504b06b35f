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
    RegisterFormationWindowClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterLineupViewsHandlers()
{
    SlotUpgradePanel::RegisterHandlers();
}
