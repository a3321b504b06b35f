#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "game/features/slotboard/views/Window12LineAdapters.h"

// The slotboard views' windows, panels and cells.
void RegisterSlotboardViews()
{
    RegisterEntryProgressWindowClasses();
    RegisterWindow12LineClasses();
}
