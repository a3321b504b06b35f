#include "game/features/entryupgrade/views/ItemRefineWindow.h"

// Window 32's classes.
void RegisterEntryupgradeViews()
{
    RegisterItemRefineWindowClasses();
}
