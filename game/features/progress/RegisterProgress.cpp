#include "game/features/progress/ProgressHandlers.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/progress/Window91Mgr.h"

// The progress tables' messages.
void RegisterProgress()
{

}

// Its message handlers, stored when the network client builds its handler table.
void RegisterProgressHandlers()
{
    ProgressHandlers::Register();
    Window91Mgr::RegisterHandlers();
    TierTableMgr::RegisterHandlers();
}
