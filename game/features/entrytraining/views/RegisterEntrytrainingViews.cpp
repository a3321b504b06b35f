#include "game/features/entrytraining/views/UnitRefineWindow.h"

// The entrytraining views' windows, panels and cells.
void RegisterEntrytrainingViews()
{
    RegisterEntryTrainingWindowClasses();
}
