#include "game/features/markedentries/views/MarkedEntryWindow.h"

// The marked entries' window.
void RegisterMarkedentriesViews()
{
    RegisterMarkedEntryClasses();
}
