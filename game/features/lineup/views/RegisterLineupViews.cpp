#include "game/features/entries/EntryListMgr.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/views/LineupHandlers.h"
#include "game/features/lineup/views/SlotDetailWindow.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/lineup/views/SlotUpgradePanel.h"

// The lineup views' windows, panels and cells, and window 39's skill descriptions as the entry
// lists write them.
void RegisterLineupViews()
{
    RegisterSlotItemStageUpClasses();
    RegisterSlotDetailClasses();
    SlotDetailWindow::SetDescriptionBuilder(&EntryListMgr::BuildSkillDescription);
    RegisterSlotItemTrainingClasses();
    RegisterFormationWindowClasses();
}

// Its message handlers, stored when the network client builds its handler table: the slot
// upgrade panel's, then the lineup's replies (most of them for windows 13, 28 and 31).
void RegisterLineupViewsHandlers()
{
    SlotUpgradePanel::RegisterHandlers();
    LineupHandlers::Register();
}
