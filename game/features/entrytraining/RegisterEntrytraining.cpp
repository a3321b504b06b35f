#include "game/features/entrytraining/EntryTrainingHandlers.h"

// The entries' training.
void RegisterEntrytraining()
{
    RegisterEntryTrainingClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterEntrytrainingHandlers()
{
    EntryTrainingHandlers::Register();
}
