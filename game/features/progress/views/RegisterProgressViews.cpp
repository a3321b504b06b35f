#include "game/features/entries/EntryListMgr.h"
#include "game/features/progress/views/ProgressGridWindow.h"

// The progress views.
void RegisterProgressViews()
{
}

// Its message handlers and the hooks set with them, when the network client builds its handler
// table.
void RegisterProgressViewsHandlers()
{
    ProgressGridWindow::SetLinkOpener(
        [](uint16_t value) { EntryListMgr::get_Instance()->OpenWindow17WithTarget(value, nullptr); });
}
