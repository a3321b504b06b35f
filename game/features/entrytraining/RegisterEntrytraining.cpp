#include "game/features/entrytraining/EntryTrainingHandlers.h"

// The entries' training.
void RegisterEntrytraining()
{
    RegisterEntryTrainingClasses();
}
