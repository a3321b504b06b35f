#include "game/features/entrytraining/views/EntryTrainingHandlers.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"

// The entrytraining views' windows, panels and cells.
void RegisterEntrytrainingViews()
{
    RegisterEntryTrainingClasses();
    RegisterEntryTrainingWindowClasses();
}

// Their message handlers (the training windows' replies), stored when the network client builds
// its handler table.
void RegisterEntrytrainingViewsHandlers()
{
    EntryTrainingHandlers::Register();
}
