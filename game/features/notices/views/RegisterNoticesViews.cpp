#include "game/features/notices/views/ItemRevealWindow.h"

// The notices views' windows, panels and cells.
void RegisterNoticesViews()
{
    RegisterItemRevealWindowClasses();
}
