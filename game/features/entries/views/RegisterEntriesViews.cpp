#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/views/TitleUpTab.h"

// The entry windows' classes, and window 22's title tab's listener of the title result.
void RegisterEntriesViews()
{
    RegisterEntryWindowClasses();
    TitleUpTab::RegisterHandlers();
}
