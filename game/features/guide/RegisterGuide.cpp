#include "game/features/guide/GuideMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
void EndGuideQuietly()
{
    if (GuideMgr::HasInstance())
        GuideMgr::get_Instance()->EndGuide(true, false);
}
} // namespace

// The guide managers' classes.
void RegisterGuide()
{
    RegisterGuideClasses();
    AddSessionResetStep({"GuideMgr::EndGuide", &EndGuideQuietly, 23});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterGuideHandlers()
{
    GuideMgr::RegisterHandlers();
}
