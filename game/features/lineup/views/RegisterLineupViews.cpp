#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/views/SlotDetailWindow.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"

// The lineup views' windows, panels and cells.
void RegisterLineupViews()
{
    RegisterSlotItemStageUpClasses();
    RegisterSlotDetailClasses();
    RegisterSlotItemTrainingClasses();
    RegisterFormationWindowClasses();
}
