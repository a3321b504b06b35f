#include "game/features/common/WindowListItemClasses.h"

// The shared list rows of the windows' lists.
void RegisterCommon()
{
    RegisterWindowListItemClasses();
}
