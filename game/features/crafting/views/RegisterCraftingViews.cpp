#include "game/features/crafting/views/ComposeWindow.h"

// The crafting views' windows, panels and cells.
void RegisterCraftingViews()
{
    RegisterComposeWindowClasses();
}
