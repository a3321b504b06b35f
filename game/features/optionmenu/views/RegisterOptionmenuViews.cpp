/*
 * Gathers the option menu views' four registration calls, so that one call covers the entry
 * sources, both line types and the window.
 */
#include "game/features/optionmenu/views/ActionMenuLine.h"
#include "game/features/optionmenu/views/MenuSources.h"
#include "game/features/optionmenu/views/OptionLineCellB.h"
#include "game/features/optionmenu/views/OptionMenuWindow.h"

// The optionmenu views' windows, panels and cells.
void RegisterOptionmenuViews()
{
    RegisterMenuListClasses();
    RegisterActionMenuLineClasses();
    RegisterOptionLineCellBClasses();
    RegisterOptionMenuWindowClasses();
}
